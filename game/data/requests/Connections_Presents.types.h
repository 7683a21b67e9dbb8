#pragma once
// Records and forward declarations the present box operations name.

class PresentListData;
class PresentReceiveData;
class RewardInfoData;
