#include "game/framework/ui/WindowAniEvent.h"

LUMORA_REGISTER(WindowAniEvent);

void WindowAniEvent::OnCloseAniEnd() {
    // A copy: the window may rebind or go away inside the call.
    if (NoParameterDel fn = OnCloseAniEndEvent) fn();
}

void WindowAniEvent::OnOpenAniEnd() {
    if (NoParameterDel fn = OnOpenAniEndEvent) fn();
}
