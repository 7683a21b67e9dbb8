// Connections members: social link, tasks and account transfer. Included inside the class body of Connections.
// Passwords and social-network tokens travel only in the request body; the request
// log masks them (every key holding "passwd" or "token").

    // sns_register {type 1, access_token, expire "yyyy-MM-dd HH:mm:ss", person_id}.
    int RequestSNSRegister(const std::string& access_token, const std::string& expire, const std::string& person_id,
                           CallbackReceiveOneData<bool> callback);
    // sns_register {type 2, access_token, access_token_secret, person_id, name}.
    int RequestSNSRegister(const std::string& access_token, const std::string& access_token_secret,
                           std::int64_t person_id, const std::string& name, CallbackReceiveOneData<bool> callback);
    // sns_remove {type}.
    int RequestSNSRemove(TypeTransferWay type, CallbackReceiveOneData<bool> callback);
    // facebook_invaite {}.
    int FacebookInvite(CallbackReceiveOneData<bool> callback);

    // task_list {}; nothing stored.
    int GetTaskList(CallbackReceiveList<TaskListData> callback);
    // task_start {category, event_id, task_id}; payment_type is the caller's, not sent.
    int RequestTaskStart(int category, int event_id, int task_id, int payment_type,
                         CallbackReceiveOneData<bool> callback);

    // transfer_account_create {account, passwd, passwd_confirm}.
    int RequestTransferAccountCreate(const std::string& account, const std::string& passwd,
                                     const std::string& passwd_confirm, CallbackReceiveOneData<bool> callback);
    // transfer_account_edit {account (new), account_before, passwd}.
    int RequestTransferAccountEdit(const std::string& account, const std::string& account_before,
                                   const std::string& passwd, CallbackReceiveOneData<bool> callback);
    // transfer_passwd_edit {passwd (new), passwd_confirm, passwd_before}.
    int RequestTransferPasswdEdit(const std::string& passwd, const std::string& passwd_confirm,
                                  const std::string& passwd_before, CallbackReceiveOneData<bool> callback);
    // transfer_do, on the initialisation endpoint; nothing stored (the caller takes the
    // account over). Each form proves the account: mail and password, or a network token.
    // There is deliberately no form with the network's user id alone.
    // {type, account, passwd}
    int RequestTransferDo(TypeTransferWay type, const std::string& account, const std::string& passwd,
                          CallbackReceiveOneData<TransferData> callback);
    // {type 1, access_token, expire, person_id}
    int RequestTransferDo(const std::string& access_token, const std::string& expire, const std::string& person_id,
                          CallbackReceiveOneData<TransferData> callback);
    // {type 2, access_token, access_token_secret, person_id, name}
    int RequestTransferDo(const std::string& access_token, const std::string& access_token_secret,
                          const std::string& person_id, const std::string& name,
                          CallbackReceiveOneData<TransferData> callback);
