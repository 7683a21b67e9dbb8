/*
 * Registers the recorder window type so templates can name it.
 */
#include "WindowFixture.h"

LUMORA_REGISTER(RecorderWindow);
