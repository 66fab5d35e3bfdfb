#pragma once

#include "vehicle/gauges/dash_board.h"

/// The instruments that have no needle.
namespace marvek {

/// Lights rows of sectors as far as the needles of a `DashBoard` would have turned.
class DashboarAnimation : public Component {
public:
    using Sectors = std::vector<Ref<Object>>;

    Ref<DashBoard> db;
    Sectors tacho_defaultSectors;  ///< the unlit look of each
    Sectors tacho_activeSectors;
    float tacho_angle_range = 0;  ///< of the whole row, degrees
    Sectors speedo_defaultSectors;
    Sectors speedo_activeSectors;
    float speedo_angle_range = 0;

    void OnFrame() override;
};

/// A racing display: a bar of revs, a sliding marker, and the boost and the revs in figures.
class QorDashboard : public Component {
public:
    Ref<Drivetrain> dt;
    std::vector<Ref<Object>> tacho;  ///< the bar's segments
    float min1 = 0, max1 = 0;        ///< its range, rpm
    Ref<Object> tacho_scale;         ///< the marker
    Ref<Object> tacho_scale_x0, tacho_scale_x1;
    float min2 = 0, max2 = 0;  ///< its range, rpm
    Ref<TextMesh> textMeshBoost;
    Ref<TextMesh> textMeshRPM;

    float lerp1 = 0, lerp2 = 0;  ///< the revs as shares of the two ranges

    void OnFrame() override;
};

/// A screen of seven bars, each drawn by a material and with its figure beside it.
class SkyInfoScreen : public Component {
public:
    Asset<Material> g1, g2, g3, g4, g5, g6, g7;
    Ref<TextMesh> t1, t2, t3, t4, t5, t6, t7;
    Color red{1, 0, 0};  ///< of a bar beyond its limit
    Color green{0, 1, 0};

    Color c;  ///< of the bar that was set last
    Ref<Drivetrain> dt;
    Ref<AxisCarController> ac;

    void OnEnable() override;
    void OnFrame() override;

private:
    struct Range {
        float min, max, border;
    };

    void SetGauge(const Range& range, float value, const Asset<Material>& bar, const Ref<TextMesh>& text);
};

}  // namespace marvek
