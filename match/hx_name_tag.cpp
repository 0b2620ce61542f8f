#include "match/hx_name_tag.h"

#include <algorithm>
#include <cmath>

#include "match/hx_mp_network_player.h"
#include "platform/core/mathf.h"
#include "platform/engine/camera.h"
#include "platform/engine/collider.h"
#include "platform/engine/engine_clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/physics.h"
#include "platform/engine/renderer.h"
#include "platform/engine/screen.h"
#include "platform/engine/transform.h"
#include "platform/fps/hx_hierarchy.h"
#include "platform/fps/hx_layer.h"
#include "platform/room/room_view.h"

const int hx_NameTag::EXTERNAL_BLOCKERS_MASK =
    ~((1 << hx_Layer::IGNORE_RAYCAST) | (1 << hx_Layer::WATER) | (1 << hx_Layer::RAGDOLL) |
      (1 << hx_Layer::REMOTE_PLAYER) | (1 << hx_Layer::TRIGGER) | (1 << hx_Layer::DEBRIS) |
      (1 << hx_Layer::LOCAL_PLAYER));

namespace {

constexpr Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
// The outline's copies around the text, in drawing order.
constexpr float OUTLINE_OFFSETS[8][2] = {{-1, 0}, {-1, -1}, {0, -1}, {1, -1},
                                         {1, 0},  {1, 1},   {0, 1},  {-1, 1}};

Color WithAlpha(Color color, float alpha) {
    color.a = alpha;
    return color;
}

// Cut to the thousandth toward zero; what is left under a hundredth is 0. Cutting rather than rounding
// lets a fade-out reach 0 instead of stalling at a hundredth.
float Truncated(float alpha) {
    // The small bias keeps a value that is a whole thousandth in decimal from losing one to binary rounding.
    const float cut = static_cast<float>(std::trunc(static_cast<double>(alpha) * 1000.0 + 1e-6) / 1000.0);
    return std::fabs(cut) < 0.01f ? 0.0f : cut;
}

}  // namespace

void hx_NameTag::Start() {
    GameObject& root = hx_Hierarchy::Root(GetTransform()).GetGameObject();
    m_Renderer = Ref<Renderer>(root.GetComponentInChildren<Renderer>(true));
    if (const RoomView* view = root.GetComponentInChildren<RoomView>(true))
        Text = hx_MPNetworkPlayer::GetName(view->OwnerActor());
}

void hx_NameTag::OnGUI() {
    if (!UpdateVisibility() || !UpdateFade()) return;
    RefreshText();
    DrawDropShadow();
    DrawOutline();
    DrawText();
}

bool hx_NameTag::UpdateVisibility() {
    TargetAlpha = Visible ? 1.0f : 0.0f;
    const Camera* camera = Camera::Main();
    const Renderer* probe = m_Renderer.Get();
    if (camera == nullptr || probe == nullptr) {
        TargetAlpha = 0.0f;
        return false;
    }
    const Transform& transform = GetTransform();
    const Vector3 position = transform.Position();
    const Vector3 anchor = position + transform.Up() * WorldHeightOffset;
    // Behind the camera the projection comes out mirrored onto the screen: nothing is drawn. That is
    // asked first, being the cheaper question of the two that both hide the label.
    const Vector3 screen = camera->WorldToScreenPoint(anchor);
    if (screen.z < 0.0f || !probe->IsVisible()) {
        TargetAlpha = 0.0f;
        return false;
    }
    m_ScreenPos = screen;
    const Vector3 eye = camera->Eye();
    m_Distance = glm::length(position - eye);
    if (MaxViewDistance > 0.0f && m_Distance > MaxViewDistance) TargetAlpha = 0.0f;
    if (!VisibleThroughObstacles) {
        RaycastHit hit;
        // Triggers are zones, not walls: they hide nobody.
        if (Physics::Linecast(eye, anchor, hit, EXTERNAL_BLOCKERS_MASK, QueryTriggers::Ignore) &&
            hit.Root() != &hx_Hierarchy::Root(GetTransform())) {
            TargetAlpha = 0.0f;
        }
    }
    return true;
}

bool hx_NameTag::UpdateFade() {
    const float frame = Time::deltaTime();
    if (Alpha < TargetAlpha) {
        Alpha = Truncated(Mathf::Lerp(Alpha, TargetAlpha, frame * FadeInSpeed));
        OutlineAlpha = Alpha;
    } else if (Alpha > TargetAlpha) {
        Alpha = Truncated(Mathf::Lerp(Alpha, TargetAlpha, frame * FadeOutSpeed));
        // The outline goes ahead of the text, so a fading label never shows as a dark smudge.
        OutlineAlpha = std::max(0.0f, Alpha - (1.0f - Mathf::SmoothStep(0.0f, 1.0f, Alpha)));
    }
    return Alpha > 0.0f;
}

const GUIStyle& hx_NameTag::NameTagStyle() {
    if (!m_HasStyle) {
        m_NameTagStyle = GUIStyle{};
        m_NameTagStyle.alignment = TextAlign::Center;
        m_NameTagStyle.fontSize = m_FontSize;
        m_HasStyle = true;
    }
    return m_NameTagStyle;
}

void hx_NameTag::RefreshText() {
    if (Text == m_RefreshedText && m_FontSize == m_RefreshedFontSize) return;
    if (m_FontSize != m_RefreshedFontSize) m_HasStyle = false;
    const Vector2 size = NameTagStyle().CalcSize(Text);
    m_ScreenSize = size;
    m_NameRect = Rect{0.0f, 0.0f, size.x, size.y};
    m_OutlineRect = m_NameRect;
    m_RefreshedText = Text;
    m_RefreshedFontSize = m_FontSize;
}

void hx_NameTag::DrawCopy(float dx, float dy, const ::Color& tint) {
    m_OutlineRect = m_NameRect;
    m_OutlineRect.x += dx;
    m_OutlineRect.y += dy;
    GUI::Label(m_OutlineRect, Text, NameTagStyle(), tint);
}

// Each copy carries its tint, and the GUI colour is set once, to white, after the text, as the tag leaves
// it for whatever draws next.
void hx_NameTag::DrawDropShadow() {
    if (!DropShadow) return;
    const float o = Outline ? 2.0f : 1.0f;
    const ::Color shadow = WithAlpha(OutlineColor, OutlineAlpha * SHADOW_ALPHA);
    DrawCopy(o, o, shadow);
    DrawCopy(o - 1.0f, o, shadow);
}

void hx_NameTag::DrawOutline() {
    if (!Outline) return;
    const ::Color outline = WithAlpha(OutlineColor, OutlineAlpha);
    for (const auto& offset : OUTLINE_OFFSETS) DrawCopy(offset[0], offset[1], outline);
}

void hx_NameTag::DrawText() {
    // The shadow and the outline of this pass went to the rectangle placed in the last pass, so they trail
    // a moving label by one pass.
    m_NameRect.x = m_ScreenPos.x - m_ScreenSize.x * 0.5f;
    m_NameRect.y = static_cast<float>(Screen::Height()) - m_ScreenPos.y - static_cast<float>(m_FontSize);
    GUI::Label(m_NameRect, Text, NameTagStyle(), WithAlpha(Color, Alpha));
    GUI::SetColor(WHITE);
}
