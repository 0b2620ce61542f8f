#pragma once
// The owner's nickname over a remote player's head, drawn in the immediate-mode GUI pass. The label fades in
// while it can be seen and out when it is hidden, too far, or behind something that is not its own player;
// behind the camera, or without a camera or a renderer to probe, it is not drawn at all. Its drop shadow and
// outline fade with it, the outline ahead of the text when fading out. The remote player sets Visible around
// death and respawn and Color to its team's colour.
//   tag->Visible = false;   // fades out at FadeOutSpeed

#include <string>

#include "platform/core/math_types.h"
#include "platform/core/object.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/gui.h"
#include "platform/engine/rect.h"

class Renderer;

class hx_NameTag : public Behaviour {
public:
    // Every layer a line of sight can be blocked by: all but IgnoreRaycast, Water, Ragdoll, RemotePlayer,
    // Trigger, Debris and LocalPlayer.
    static const int EXTERNAL_BLOCKERS_MASK;
    static constexpr const char* UNNAMED = "Unnamed";

    std::string Text = UNNAMED;
    float WorldHeightOffset = 0.3f;   // the label's anchor above the tag's transform
    float MaxViewDistance = 1000.0f;  // greatest camera distance that shows the label; 0 or less: no limit
    bool Visible = true;
    bool VisibleThroughObstacles = false;  // skips the line-of-sight test
    int m_FontSize = 14;
    bool Outline = false;
    bool DropShadow = true;
    ::Color Color{1.0f, 1.0f, 1.0f, 1.0f};         // its alpha is replaced by Alpha when drawn
    ::Color OutlineColor{0.0f, 0.0f, 0.0f, 1.0f};  // outline and shadow
    float Alpha = 0.0f;
    float TargetAlpha = 1.0f;
    float OutlineAlpha = 0.0f;
    float FadeOutSpeed = 3.0f;  // per s
    float FadeInSpeed = 4.0f;   // per s

    void Start() override;
    void OnGUI() override;

    // Sets the target alpha from Visible, distance and line of sight; false when nothing can be drawn now.
    bool UpdateVisibility();
    // Moves Alpha and OutlineAlpha one frame toward the target; whether the label shows.
    bool UpdateFade();
    // Measures the text again when it or the font size changed.
    void RefreshText();
    void DrawDropShadow();
    void DrawOutline();
    void DrawText();

    const GUIStyle& NameTagStyle();
    float Distance() const { return m_Distance; }
    const Vector3& ScreenPos() const { return m_ScreenPos; }

private:
    static constexpr float SHADOW_ALPHA = 0.5f;  // the shadow's share of the outline's alpha

    // Draws the label once more at the name rectangle moved by (dx, dy), in `tint`.
    void DrawCopy(float dx, float dy, const ::Color& tint);

    std::string m_RefreshedText;
    float m_Distance = 0.0f;
    Ref<Renderer> m_Renderer;   // the visibility probe: the first renderer below the root
    Vector3 m_ScreenPos{0.0f};  // pixels from the bottom left; z the depth
    Vector2 m_ScreenSize{100.0f, 25.0f};
    Rect m_NameRect;
    Rect m_OutlineRect;  // where the last shadow or outline copy went
    int m_RefreshedFontSize = 0;
    GUIStyle m_NameTagStyle;
    bool m_HasStyle = false;
};
