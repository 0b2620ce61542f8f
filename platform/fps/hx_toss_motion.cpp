/*
 * Moves the object along a parabola, one step per Update, from where Toss found it to the target.
 */
#include "platform/fps/hx_toss_motion.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/engine/engine_clock.h"
#include "platform/engine/game_object.h"

void hx_TossMotion::Toss(const Vector3& target) {
    if (!std::isfinite(target.x) || !std::isfinite(target.y) || !std::isfinite(target.z)) {
        Debug::LogError("hx_TossMotion on '" + GetGameObject().GetName() + "': refused a non-finite target.");
        return;
    }
    m_From = GetTransform().Position();
    m_To = target;
    m_Elapsed = 0.0f;
    m_Moving = true;
}

void hx_TossMotion::Update() {
    if (!m_Moving) return;
    m_Elapsed += Time::deltaTime();
    // The cap at 1 makes the last step land exactly on the target, and a Duration of 0 or less
    // lands on the first Update. With Height 0.5, t = 0.25 lifts by 4 * 0.5 * 0.25 * 0.75 = 0.375.
    const float t = Duration > 0.0f ? std::min(m_Elapsed / Duration, 1.0f) : 1.0f;
    // A parabola through both ends, highest halfway.
    const Vector3 onLine = m_From + (m_To - m_From) * t;
    GetTransform().SetPosition(onLine + Vector3(0.0f, 4.0f * Height * t * (1.0f - t), 0.0f));
    if (t >= 1.0f) m_Moving = false;
}
