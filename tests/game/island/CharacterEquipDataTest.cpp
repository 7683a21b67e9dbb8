// The worn set's slot look-up.
#include "engine/core/Log.h"
#include "game/island/CharacterEquipData.h"

#include <gtest/gtest.h>

namespace {

// Gives each slot the number of its own kind, from 1 for the head to 99 for the background, so a
// look-up that read a wrong slot would return a different number.
TEST(CharacterEquipDataTest, EachKindReadsItsOwnSlot) {
    CharacterEquipData d;
    d.head_id = 1;
    d.face_id = 2;
    d.neck_id = 3;
    d.body_id = 4;
    d.back_id = 5;
    d.front_id = 6;
    d.costume_id = 10;
    d.bg_image_id = 99;
    for (EquipmentKind kind : {EquipmentKind::Head, EquipmentKind::Face, EquipmentKind::Neck, EquipmentKind::Body,
                               EquipmentKind::Back, EquipmentKind::Front, EquipmentKind::Costume, EquipmentKind::BackGround})
        EXPECT_EQ(d.GetEquipmentID(kind), static_cast<int>(kind));
    // None and 7, which has no slot, both give 0 and log one message each.
    engine::LogCapture log;
    EXPECT_EQ(d.GetEquipmentID(EquipmentKind::None), 0);
    EXPECT_EQ(d.GetEquipmentID(static_cast<EquipmentKind>(7)), 0);
    EXPECT_EQ(log.Count("Unknown Kind!"), 2);
}

}  // namespace
