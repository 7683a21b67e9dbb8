#pragma once
// One voice list of tapped cats: the effect numbers of its voice clips.
#include <vector>

class TapVoiceList {
public:
    std::vector<int> voiece;
    int count = 0;  // the list's length once read; 0 when the list is absent

    // One id drawn uniformly from the whole list; 0 for an empty list.
    int GetRandom() const;

    template <class V>
    void Fields(V& v) {
        v("voiece", voiece);
    }
};
