/*
 * Samples a character's position while the level runs and hands the samples out counted back from
 * the newest. Start ties recording to the roster's events, Update appends points to _points, and
 * the two path methods read and shorten that same list.
 */
#include "game/characters/CharacterPathWriter.h"

#include "engine/Context.h"
#include "engine/core/Transform.h"
#include "game/characters/CharactersBase.h"

#include <algorithm>

namespace CharactersLogic {

void CharacterPathWriter::Start() {
    CharactersBase* roster = CharactersBase::Instance.Get();
    if (!roster) return;
    Engine::Handle<CharacterPathWriter> self(this);
    if (roster->start())
        BeginWriting();
    else {
        roster->OnStart.AddListener(this, [self] {
            if (CharacterPathWriter* w = self.Get()) w->BeginWriting();
        });
    }
    roster->OnLose.AddListener(this, [self] {
        if (CharacterPathWriter* w = self.Get()) w->_write = false;
    });
}

void CharacterPathWriter::BeginWriting() {
    // Kept apart from _points, so there is a position to return even before the first sample.
    _startPoint = GetTransform().Position();
    _write = true;
}

void CharacterPathWriter::Update() {
    if (!_write) return;
    if (_timer < 0) {
        _points.push_back(GetTransform().Position());
        _timer = _writePeriod;
    } else {
        _timer -= Ctx().time.DeltaTime();
    }
}

Engine::Vector3 CharacterPathWriter::GetPositionPointsAgo(int num, int& index) const {
    index = num;
    // With 10 points, num = 9 gives the oldest one and num = 10 the start point.
    if (num < 0 || _points.size() < static_cast<std::size_t>(num) + 1) return _startPoint;
    return _points[_points.size() - 1 - static_cast<std::size_t>(num)];
}

void CharacterPathWriter::TrimPathTo(int pointsAgo) {
    // With 10 points, pointsAgo = 3 removes 4 and leaves 6; a negative value removes none.
    const std::size_t remove =
        pointsAgo < 0 ? 0 : std::min(_points.size(), static_cast<std::size_t>(pointsAgo) + 1);
    _points.resize(_points.size() - remove);
}

} // namespace CharactersLogic
