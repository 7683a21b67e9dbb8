#pragma once
// The handle a long bundle operation (size calculation, download pass) hands its caller.
class AssetBundleFetchRequest {
public:
    float progress = 0.0f;  // 0 to 1
    // An on-demand load asked for a bundle the manifest does not list.
    bool IsError = false;
    // The size calculation found that a download pass is needed.
    bool IsCalculate = false;
    bool IsDone() const { return progress >= 1.0f; }
};
