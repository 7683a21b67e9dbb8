#pragma once
// The dress parts of every cat: each listed slot item with the model parameter that shows
// it and whether the cat wears it.
#include "game/data/master/MasterCharacterEquipment.h"
#include "game/data/store/ServerData.h"

#include <string>
#include <vector>

class CharaDressedData : public ServerData {
public:
    class Part {
    public:
        int ID = 0;  // equipment master id
        EquipmentKind kind = EquipmentKind::None;
        std::string PartName;  // the model parameter id
        int IsGet = 0;         // 1 worn, 0 not

        template <class V>
        void Fields(V& v) {
            v("ID", ID);
            v("kind", kind);
            v("PartName", PartName);
            v("IsGet", IsGet);
        }
    };
    class Chara {
    public:
        int ID = 0;  // the cat's master id
        std::vector<Part> Parts;

        template <class V>
        void Fields(V& v) {
            v("ID", ID);
            v("Parts", Parts);
        }
    };

    std::vector<Chara> Cats;

    Chara* Find(int catID);

    template <class V>
    void Fields(V& v) {
        v("Cats", Cats);
    }
};
