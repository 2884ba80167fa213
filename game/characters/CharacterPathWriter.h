#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace CharactersLogic {

class CharactersBase;

// Records where a character walked: one point every 0.25 s from the roster's OnStart until its
// OnLose, so that the time weapon can send a character back along its own path.
class CharacterPathWriter : public Engine::Component {
public:
    static constexpr float WritePeriod = 0.25f;

    // The point recorded `num` samples before the newest, or the start point when fewer than num + 1
    // exist; `index` is always num.
    Engine::Vector3 GetPositionPointsAgo(int num, int& index) const;
    // Removes the newest pointsAgo + 1 points (all of them when fewer exist).
    void TrimPathTo(int pointsAgo);

    const std::vector<Engine::Vector3>& Points() const { return _points; }
    Engine::Vector3 StartPoint() const { return _startPoint; }
    bool Writing() const { return _write; }

    // Listens to the roster; a character created after the level started writes at once.
    void Start() override;
    void Update() override;

private:
    void BeginWriting();

    float _writePeriod = WritePeriod;
    std::vector<Engine::Vector3> _points;
    float _timer = 0.0f;
    bool _write = false;
    Engine::Vector3 _startPoint;
};

} // namespace CharactersLogic
