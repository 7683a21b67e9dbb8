#pragma once
// A shader chosen by name plus named parameters. Shaders are effects of the SDL drawing
// code (colour modulation, clipping, splitting of geometry), not GPU programs:
//   "Sprites/Default", "UI/Default"  plain textured, tinted drawing (also "" and unknown
//                                    names, which log once)
//   "Custom/UISpotMask"  draws its quad everywhere except the hole "_MaskArea" (x, y, w, h):
//                        x..x+w across and y-h..y up (y is the hole's top edge, y grows
//                        upwards, as the guide's border panels are placed). Units map to
//                        screen pixels through "_MaskSpace" (originX, originY, unitX,
//                        unitY): screen = (originX + x * unitX, originY - y * unitY), origin
//                        top-left. Without "_MaskSpace" the origin is the centre of the quad
//                        and one unit is one pixel. A zero-sized hole draws the whole quad.
//   "Custom/BoardMask"   draws only inside the stencil rectangles of "_StencilRef" (int,
//                        default 1) written this frame by meshes with the shader
//                        "Custom/StencilWrite" (same "_StencilRef"), or given directly with
//                        Graphics::AddStencilRect. No rectangle: nothing is drawn.
//   "Custom/StencilWrite" writes its geometry's screen rectangles into the stencil; draws no
//                        pixels.
//   "Custom/CloudAlpha"  texture alpha times the float "_Aphla" (clamped to 0..1) and the
//                        colour "_Color".
// Every shader multiplies by "_Color" (default white). Files "*.mat" (JSON):
//   {"shader":"Custom/CloudAlpha","floats":{"_Aphla":1},"vectors":{"_MaskArea":[0,0,0,0]},
//    "colors":{"_Color":[1,1,1,1]},"ints":{},"mainTexture":"Images/cloud"}
#include "engine/core/Object.h"
#include "engine/math/Math.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture;

enum class ShaderKind { Default, UIDefault, UISpotMask, BoardMask, StencilWrite, CloudAlpha };

class Material : public Asset {
public:
    Material();
    explicit Material(std::string shader);
    // A copy with the same shader, parameters and texture (renderer.material instances).
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;

    static std::shared_ptr<Material> Create(std::string shader) { return std::make_shared<Material>(std::move(shader)); }
    static std::vector<std::string> Extensions() { return {".mat"}; }
    static std::shared_ptr<Material> FromBytes(const std::string& name, std::string bytes, const std::string& ext,
                                               const std::string& origin);

    const std::string& shader() const { return shader_; }
    void SetShader(std::string name);
    ShaderKind shaderKind() const { return kind_; }

    void SetFloat(const std::string& name, float v) { floats_[name] = v; }
    float GetFloat(const std::string& name, float fallback = 0) const;
    void SetInt(const std::string& name, int v) { ints_[name] = v; }
    int GetInt(const std::string& name, int fallback = 0) const;
    void SetVector(const std::string& name, Vector4 v) { vectors_[name] = v; }
    Vector4 GetVector(const std::string& name, Vector4 fallback = Vector4(0)) const;
    void SetColor(const std::string& name, Color c) { colors_[name] = c; }
    Color GetColor(const std::string& name, Color fallback = Color::white()) const;
    void SetTexture(const std::string& name, std::shared_ptr<Texture> t);
    std::shared_ptr<Texture> GetTexture(const std::string& name) const;
    // Lists of vectors ("rectSidePos").
    void SetVectorArray(const std::string& name, std::vector<Vector4> values);
    const std::vector<Vector4>& GetVectorArray(const std::string& name) const;
    bool HasProperty(const std::string& name) const;

    // "_Color" and "_MainTex" under their usual short names.
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color c) { SetColor("_Color", c); }
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }
    Vector2 mainTextureScale{1, 1};
    Vector2 mainTextureOffset{0, 0};
    int renderQueue = -1;  // kept for callers; drawing order comes from sorting layers

private:
    std::string shader_ = "Sprites/Default";
    ShaderKind kind_ = ShaderKind::Default;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, int, std::less<>> ints_;
    std::map<std::string, Vector4, std::less<>> vectors_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
    std::map<std::string, std::vector<Vector4>, std::less<>> arrays_;
};

}  // namespace engine
