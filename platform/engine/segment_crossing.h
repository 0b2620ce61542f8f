#pragma once
// Engine-internal, beside the physics world's source: the box test of its walk of Bullet's broad phase.

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <cmath>
#include <limits>

#ifdef __SSE2__
#include <xmmintrin.h>
#endif

// Bullet's box test of its broad-phase walk (btRayAabb2 on a node's box grown by the query shape's box), with
// what one query holds fixed taken once. For finite terms it is worked out four lanes at a time: on each
// axis the segment enters the grown box's slab at the lesser of its two crossings and leaves it at the
// greater (a box's lower corner never lies above its upper one), and it meets the box when it enters all
// three slabs before it leaves any, before its end and after its start. Those are btRayAabb2's comparisons
// on the same subtractions and products, so each node is met exactly when Bullet's walk meets it; terms
// that are not finite (a ray of infinite length, say) go through btRayAabb2 itself.
class SegmentCrossing {
public:
    SegmentCrossing(const btVector3& from, const btVector3& direction, btScalar length,
                    const btVector3& boxMin, const btVector3& boxMax)
        : start(from), queryMin(boxMin), queryMax(boxMax), maximum(length) {
        for (int i = 0; i < 3; ++i) {
            inverse[i] =
                direction[i] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / direction[i];
            signs[i] = inverse[i] < 0.0f ? 1u : 0u;
        }
#ifdef __SSE2__
        start4 = _mm_setr_ps(from.x(), from.y(), from.z(), 0.0f);
        inverse4 = _mm_setr_ps(inverse.x(), inverse.y(), inverse.z(), 0.0f);
        queryMin4 = _mm_setr_ps(boxMin.x(), boxMin.y(), boxMin.z(), 0.0f);
        queryMax4 = _mm_setr_ps(boxMax.x(), boxMax.y(), boxMax.z(), 0.0f);
        const __m128 length4 = _mm_set1_ps(length);
        // x - x is 0 for a finite x and not a number otherwise, and a sum of such is 0 only when all are.
        const __m128 zeros = _mm_add_ps(
            _mm_add_ps(_mm_add_ps(_mm_sub_ps(start4, start4), _mm_sub_ps(inverse4, inverse4)),
                       _mm_add_ps(_mm_sub_ps(queryMin4, queryMin4), _mm_sub_ps(queryMax4, queryMax4))),
            _mm_sub_ps(length4, length4));
        inLanes = _mm_movemask_ps(_mm_cmpeq_ps(zeros, _mm_setzero_ps())) == 0xF;
#else
        inLanes = std::isfinite(length);
        for (int i = 0; i < 3; ++i)
            inLanes = inLanes && std::isfinite(inverse[i]) && std::isfinite(from[i]) &&
                      std::isfinite(boxMin[i]) && std::isfinite(boxMax[i]);
#endif
    }

    bool Meets(const btDbvtAabbMm& volume) const {
        return inLanes ? MeetsInLanes(volume) : MeetsAsBullet(volume);
    }
    // Whether MeetsInLanes answers for this query; a walk asks once and then calls the one that answers.
    bool InLanes() const {
        return inLanes;
    }
    bool MeetsAsBullet(const btDbvtAabbMm& volume) const {
        const btVector3 bounds[2] = {volume.Mins() - queryMax, volume.Maxs() - queryMin};
        btScalar entry = 1.0f;
        return btRayAabb2(start, inverse, signs, bounds, entry, 0.0f, maximum);
    }
    bool MeetsInLanes(const btDbvtAabbMm& volume) const {
#ifdef __SSE2__
        // The fourth lane holds whatever Bullet left there; only the first three are read.
        const __m128 low = _mm_sub_ps(_mm_loadu_ps(volume.Mins().m_floats), queryMax4);
        const __m128 high = _mm_sub_ps(_mm_loadu_ps(volume.Maxs().m_floats), queryMin4);
        const __m128 atLow = _mm_mul_ps(_mm_sub_ps(low, start4), inverse4);
        const __m128 atHigh = _mm_mul_ps(_mm_sub_ps(high, start4), inverse4);
        const __m128 enter = _mm_min_ps(atLow, atHigh);
        const __m128 leave = _mm_max_ps(atLow, atHigh);
        const __m128 enterAll =
            _mm_max_ps(_mm_max_ps(enter, _mm_shuffle_ps(enter, enter, _MM_SHUFFLE(3, 0, 2, 1))),
                       _mm_shuffle_ps(enter, enter, _MM_SHUFFLE(3, 1, 0, 2)));
        const __m128 leaveAny =
            _mm_min_ps(_mm_min_ps(leave, _mm_shuffle_ps(leave, leave, _MM_SHUFFLE(3, 0, 2, 1))),
                       _mm_shuffle_ps(leave, leave, _MM_SHUFFLE(3, 1, 0, 2)));
        const btScalar entered = _mm_cvtss_f32(enterAll);
        const btScalar left = _mm_cvtss_f32(leaveAny);
#else
        btScalar entered = -std::numeric_limits<btScalar>::infinity();
        btScalar left = std::numeric_limits<btScalar>::infinity();
        for (int i = 0; i < 3; ++i) {
            const btScalar atLow = ((volume.Mins()[i] - queryMax[i]) - start[i]) * inverse[i];
            const btScalar atHigh = ((volume.Maxs()[i] - queryMin[i]) - start[i]) * inverse[i];
            entered = std::max(entered, std::min(atLow, atHigh));
            left = std::min(left, std::max(atLow, atHigh));
        }
#endif
        return entered <= left && entered < maximum && left > btScalar(0.0f);
    }

private:
    btVector3 start;
    btVector3 queryMin;  // the query shape's box about its centre
    btVector3 queryMax;
    btScalar maximum;
    btVector3 inverse;
    unsigned signs[3];
    bool inLanes = false;
#ifdef __SSE2__
    __m128 start4, inverse4, queryMin4, queryMax4;
#endif
};
