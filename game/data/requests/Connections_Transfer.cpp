// The social-network link, the task requests and the account transfer. None of these
// packages goes back to the title on failure: the windows that call them decide. The
// passwords and tokens are only ever put into the request body.
#include "game/data/requests/Connections.h"
#include "game/data/requests/ConnectionsStore.h"
#include "game/meta/TaskListData.h"

namespace {

using connections::NewPackage;

// The "type" field of a request carries the enum's integer, so renumbering TypeTransferWay would
// change what goes to the server and which of the body layouts it is told to expect.
constexpr int kFacebook = static_cast<int>(TypeTransferWay::Facebook);
constexpr int kTwitter = static_cast<int>(TypeTransferWay::Twitter);

}  // namespace

// The two RequestSNSRegister forms differ in argument count: four arguments pick the Facebook
// body, five the Twitter one. The expire text is passed on as it comes, so the caller must already
// have put it in the layout the header gives.
int Connections::RequestSNSRegister(const std::string& access_token, const std::string& expire,
                                    const std::string& person_id, CallbackReceiveOneData<bool> callback) {
    auto pac = NewPackage();
    // The template argument is the type handed to the callback, and Params takes alternating keys
    // and values, so a new field must be added as a pair. The callback is moved from and must not
    // be used after this statement.
    pac->AddAPI<bool>(ApiDefine::sns_register, std::move(callback),
                      ApiPackage::Params("type", kFacebook, "access_token", access_token, "expire", expire,
                                         "person_id", person_id));
    return CallAPI(pac);
}

// Here person_id is a 64-bit integer, while the Twitter form of RequestTransferDo takes it as a
// string; a caller using both has to convert.
int Connections::RequestSNSRegister(const std::string& access_token, const std::string& access_token_secret,
                                    std::int64_t person_id, const std::string& name,
                                    CallbackReceiveOneData<bool> callback) {
    auto pac = NewPackage();
    pac->AddAPI<bool>(ApiDefine::sns_register, std::move(callback),
                      ApiPackage::Params("type", kTwitter, "access_token", access_token, "access_token_secret",
                                         access_token_secret, "person_id", person_id, "name", name));
    return CallAPI(pac);
}

// Takes the network as an argument instead of fixing it, so one method serves each link; the value
// is cast and sent without a range check.
int Connections::RequestSNSRemove(TypeTransferWay type, CallbackReceiveOneData<bool> callback) {
    auto pac = NewPackage();
    pac->AddAPI<bool>(ApiDefine::sns_remove, std::move(callback),
                      ApiPackage::Params("type", static_cast<int>(type)));
    return CallAPI(pac);
}

// Sends an empty parameter set, so the callback's bool is the whole result.
int Connections::FacebookInvite(CallbackReceiveOneData<bool> callback) {
    auto pac = NewPackage();
    pac->AddAPI<bool>(ApiDefine::facebook_invaite, std::move(callback), ApiPackage::Params());
    return CallAPI(pac);
}

// The template argument names one element, while the callback receives a list of them.
int Connections::GetTaskList(CallbackReceiveList<TaskListData> callback) {
    auto pac = NewPackage();
    pac->AddAPI<TaskListData>(ApiDefine::task_list, std::move(callback));
    return CallAPI(pac);
}

// Four integers stand side by side, so swapped arguments still compile; the keys in Params show
// which position feeds which field.
int Connections::RequestTaskStart(int category, int event_id, int task_id, int /*payment_type*/,
                                  CallbackReceiveOneData<bool> callback) {
    auto pac = NewPackage();
    pac->AddAPI<bool>(ApiDefine::task_start, std::move(callback),
                      ApiPackage::Params("category", category, "event_id", event_id, "task_id", task_id));
    return CallAPI(pac);
}

// The password and its confirmation are both sent as they came and are not compared here, so a
// window that wants to stop a mismatch before the request must compare them itself.
int Connections::RequestTransferAccountCreate(const std::string& account, const std::string& passwd,
                                              const std::string& passwd_confirm,
                                              CallbackReceiveOneData<bool> callback) {
    auto pac = NewPackage();
    pac->AddAPI<bool>(ApiDefine::transfer_account_create, std::move(callback),
                      ApiPackage::Params("account", account, "passwd", passwd, "passwd_confirm", passwd_confirm));
    return CallAPI(pac);
}

// The new account comes first and the present one second. Both are strings, so the compiler cannot
// catch a swap.
int Connections::RequestTransferAccountEdit(const std::string& account, const std::string& account_before,
                                            const std::string& passwd, CallbackReceiveOneData<bool> callback) {
    auto pac = NewPackage();
    pac->AddAPI<bool>(ApiDefine::transfer_account_edit, std::move(callback),
                      ApiPackage::Params("account", account, "account_before", account_before, "passwd", passwd));
    return CallAPI(pac);
}

// Here the old password comes last, after the new one and its confirmation, unlike
// RequestTransferAccountEdit, where the old value is second.
int Connections::RequestTransferPasswdEdit(const std::string& passwd, const std::string& passwd_confirm,
                                           const std::string& passwd_before, CallbackReceiveOneData<bool> callback) {
    auto pac = NewPackage();
    pac->AddAPI<bool>(ApiDefine::transfer_passwd_edit, std::move(callback),
                      ApiPackage::Params("passwd", passwd, "passwd_confirm", passwd_confirm, "passwd_before",
                                         passwd_before));
    return CallAPI(pac);
}

// This form and the Facebook one both take four arguments; the first one, enum or string, decides
// between them. The callback gets a TransferData, not a bool.
int Connections::RequestTransferDo(TypeTransferWay type, const std::string& account, const std::string& passwd,
                                   CallbackReceiveOneData<TransferData> callback) {
    auto pac = NewPackage();
    pac->AddAPI<TransferData>(ApiDefine::transfer_do, std::move(callback),
                              ApiPackage::Params("type", static_cast<int>(type), "account", account, "passwd", passwd));
    return CallAPI(pac);
}

// Uses the same transfer_do call as the account form; the fixed type and the token fields replace
// the account and password.
int Connections::RequestTransferDo(const std::string& access_token, const std::string& expire,
                                   const std::string& person_id, CallbackReceiveOneData<TransferData> callback) {
    auto pac = NewPackage();
    pac->AddAPI<TransferData>(ApiDefine::transfer_do, std::move(callback),
                              ApiPackage::Params("type", kFacebook, "access_token", access_token, "expire", expire,
                                                 "person_id", person_id));
    return CallAPI(pac);
}

// The extra name argument makes this the five-argument form, which is what selects Twitter. All
// the leading arguments are strings, so their order has to be checked by eye.
int Connections::RequestTransferDo(const std::string& access_token, const std::string& access_token_secret,
                                   const std::string& person_id, const std::string& name,
                                   CallbackReceiveOneData<TransferData> callback) {
    auto pac = NewPackage();
    pac->AddAPI<TransferData>(ApiDefine::transfer_do, std::move(callback),
                              ApiPackage::Params("type", kTwitter, "access_token", access_token,
                                                 "access_token_secret", access_token_secret, "person_id", person_id,
                                                 "name", name));
    return CallAPI(pac);
}
