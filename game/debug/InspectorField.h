#pragma once
// The debug settings: switches the debug tools set and the recordings they show.
// Values is the live settings object (none outside debug runs). The recordings hold
// only masked copies (RequestLog): debug panels may be shown to anyone holding the
// device.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

class InspectorField : public engine::Behaviour {
public:
    static inline engine::Ref<InspectorField> Values;

    bool IsInTestMode = false;
    bool IsShowCameraRect = false;
    bool IsShowVisualTest = false;
    // Request addresses, bodies and answers go to the log (secret values masked).
    bool IsLogHTTPRequest = false;
    // Every request and answer goes into the lists below.
    bool IsRecordingAllAPI = false;

    // One masked JSON text per entry.
    std::vector<std::string> HTTPPacketRecords;
    std::vector<std::string> response_jsons;
    std::vector<std::string> ApiPackageRecords;
    std::vector<std::string> ApiResponseRecords;

    void Awake() override {
        if (!Values) Values = this;
    }

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("IsInTestMode", IsInTestMode);
        v("IsShowCameraRect", IsShowCameraRect);
        v("IsShowVisualTest", IsShowVisualTest);
        v("IsLogHTTPRequest", IsLogHTTPRequest);
        v("IsRecordingAllAPI", IsRecordingAllAPI);
    }
};
