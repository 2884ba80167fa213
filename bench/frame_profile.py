#!/usr/bin/env python3
"""Where the time of a timed level frame goes, from `perf script` output of LevelFrameBench.

Reads perf script text (recorded with --call-graph dwarf) on standard input, keeps the samples taken
inside LevelScene::Step (the timed frames, not the level loading), and prints markdown: the share of
the frame of each engine system and game pass (inclusive), and the functions with the most samples
of their own (self), with their most frequent caller chain.

    perf record -F 499 --call-graph dwarf,16384 -o perf.data build-bench/bench/LevelFrameBench \
        --benchmark_filter=widen:318
    perf script -i perf.data | python3 bench/frame_profile.py
"""
import collections
import re
import sys

# Inclusive buckets, first match from the top of the stack (innermost) down wins for "where".
SYSTEMS = [
    ("particle collisions (rays)", "ParticleSystem::MoveParticles"),
    ("particles (rest)", "ParticleSystems::Update"),
    ("physics step", "PhysicsWorldImpl::Step"),
    ("navigation crowd", "NavigationWorld::Update"),
    ("target manager", "TargetManager::Update"),
    ("damage tick", "CharactersBase::LateUpdate"),
    ("animators", "AnimationSystem::Update"),
    ("tweens", "TweenManager::Update"),
    ("frame tasks", "TaskScheduler::"),
    ("fixed-update pass", "World::RunFixedUpdatePass"),
    ("update pass", "World::RunUpdatePass"),
    ("late-update pass", "World::RunLateUpdatePass"),
    ("asset loader", "AssetLoader::Update"),
    ("deferred destruction", "World::FlushDestroyed"),
    ("start pass", "World::RunStartPass"),
]


def short(frame):
    name = re.sub(r"\+0x[0-9a-f]+$", "", frame.strip())
    name = name.replace("(anonymous namespace)", "{anon}")
    name = re.sub(r"\(.*", "", name)
    name = re.sub(r"<[^<>]*>", "", name)
    return name.strip()


def samples(stream):
    stack = []
    for line in stream:
        line = line.rstrip("\n")
        if not line.strip():
            if stack:
                yield stack
            stack = []
            continue
        if line[0] in " \t":
            parts = line.strip().split(None, 1)
            if len(parts) == 2:
                sym = parts[1].rsplit(" (", 1)[0]
                stack.append(sym)
    if stack:
        yield stack


def main():
    total = 0
    systems = collections.Counter()
    own = collections.Counter()
    callers = collections.defaultdict(collections.Counter)
    for stack in samples(sys.stdin):
        # Steps taken while the level loads and the crowd is placed run inside the constructor;
        # only the timed frames count.
        if not any("LevelScene::Step" in f for f in stack) or any("LevelScene::LevelScene" in f for f in stack):
            continue
        total += 1
        bucket = "other"
        for name, pattern in SYSTEMS:
            if any(pattern in f for f in stack):
                bucket = name
                break
        systems[bucket] += 1
        leaf = short(stack[0])
        own[leaf] += 1
        chain = " < ".join(short(f) for f in stack[1:4])
        callers[leaf][chain] += 1
    if not total:
        print("no samples inside LevelScene::Step")
        return 1
    print(f"Samples inside timed frames: {total}\n")
    print("| where (inclusive) | share of the frame |")
    print("|---|---:|")
    for name, n in systems.most_common():
        print(f"| {name} | {100.0 * n / total:.1f} % |")
    print("\n| function (self) | share | most frequent callers |")
    print("|---|---:|---|")
    for name, n in own.most_common(20):
        chain = callers[name].most_common(1)[0][0]
        print(f"| `{name}` | {100.0 * n / total:.1f} % | {chain} |")
    return 0


if __name__ == "__main__":
    sys.exit(main())
