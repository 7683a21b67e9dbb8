#pragma once
// The transfer windows a player types an address and a password into (registering one,
// taking an account over): the two fields and the caution label beside each.
#include "game/framework/scenes/TransferWindowBase.h"

class TransferMailFormWindow : public TransferWindowBase {
public:
    engine::Ref<engine::InputField> fieldMail;
    engine::Ref<engine::InputField> fieldPasswd;
    engine::Ref<engine::Text> txtCautionMail;
    engine::Ref<engine::Text> txtCautionPasswd;

    template <class V>
    void Fields(V& v) {
        WindowBase::Fields(v);
        v("fieldMail", fieldMail);
        v("fieldPasswd", fieldPasswd);
        v("txtCautionMail", txtCautionMail);
        v("txtCautionPasswd", txtCautionPasswd);
    }
};
