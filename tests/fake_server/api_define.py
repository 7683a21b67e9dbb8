"""Command names of the API, in number order: a name's index is its number.

The numbers feed the command hash of the App-Token header, so this table has to
match the client's letter for letter (misspellings such as infomation, gasha_do and
facebook_invaite are the wire names).
"""

API_DEFINE = (
    # 0-9
    "none", "user_init", "user_info", "user_profile", "user_profile_update",
    "user_tutorial", "character_list", "character_main", "character_main_update",
    "character_party",
    # 10-19
    "character_party_update", "character_new_checked_update", "character_rename",
    "item_list", "item_use", "payment_list_gem", "payment_list_item",
    "payment_exchange", "payment_apple", "payment_google",
    # 20-29
    "payment_apple_item", "payment_google_item", "pinbatch_list", "payment_history",
    "stage_list", "stage_update", "stage_reward", "stage_reward_info_list",
    "present_list", "present_received_list",
    # 30-39
    "present_receive", "present_receive_all", "present_count", "present_popup_info",
    "request_heart", "friend_list", "friend_delete", "friend_request",
    "friend_request_auth", "friend_request_delete",
    # 40-49
    "friend_request_receive_list", "friend_request_send_list", "friend_search",
    "present_heart", "present_heart_all", "friend_profile", "friend_collection_list",
    "mission_info", "mission_reward", "login_bonus",
    # 50-59
    "login_bonus_stamp", "receive_ad_reward", "gem_shop_master", "gacha_shop_master",
    "gacha_select", "gacha_result", "gasha_list", "gasha_do", "infomation",
    "puzzle_support_list",
    # 60-69
    "puzzle_start", "puzzle_finish", "puzzle_continue", "puzzle_reset_score",
    "puzzle_shuffle", "event_info", "ranking_set_event", "myrank_list_event",
    "event_point", "event_next_reward_point",
    # 70-79
    "event_reward_info_list", "event_reward", "event_progress_update", "app_log",
    "event_info_list", "event_payment_past", "event_ranking_reward",
    "present_ranking_reward", "buy_coins", "task_list",
    # 80-89
    "task_start", "master_task", "master_character", "master_item", "master_stage",
    "story_finish", "task_finished", "debug_upchara", "item_use_multi",
    "vip_ticket_use",
    # 90-99
    "update_server_time", "payment_list_item_stage", "payment_item",
    "payment_character", "character_release_end", "character_appear",
    "present_chara_reward", "character_puzzle", "payment_heart_all",
    "payment_list_heart_all",
    # 100-109
    "collection_list", "transfer_account_create", "transfer_account_edit",
    "transfer_passwd_edit", "transfer_do", "sns_register", "sns_remove",
    "message_receive", "message_send", "message_check_status",
    # 110-119
    "payment_list_credit", "payment_list_item_fiat", "payment_banner_credit",
    "payment_credit_personal", "user_tutorial_status", "user_tutorial_progress",
    "user_news_count", "user_news_popup", "title_init", "scheduler",
    # 120-129
    "facebook_invaite", "stage_list_hard", "stage_list_hard_by_group",
    "character_equip_list", "character_equip", "character_equip_remove",
    "character_set_favorite", "user_app_setting", "ad_reward", "ad_reward_interval",
)

API_NUMBER = {name: number for number, name in enumerate(API_DEFINE)}

# A batch whose last command is one of these goes to init/exec; any other to api/exec.
NO_AUTH_API = ("user_init", "transfer_do", "title_init")
