#pragma once
// Why the player logs in to the social network: to link this device's account, or to
// take over the account linked to it.
enum class TypeTransfer : int { Transfer = 0, Succeed = 1 };
