// Navigation benchmarks, each beside the raw Recast/Detour call it wraps, in the same run; the
// ratios (engine / raw) are printed at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <unistd.h>

#include "bench/nav/farm_level.h"
#include "engine/core/engine.h"
#include "engine/nav/module.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_world.h"

namespace {

using engine::Vec3;

// The process id keeps runs going on at the same time out of each other's files. Within one run
// all benchmarks share the folder, and with it the cached bakes.
std::filesystem::path benchDir() {
    return std::filesystem::temp_directory_path() / ("bb-nav-bench-" + std::to_string(::getpid()));
}

// Returns the level built but not yet baked; callers that need a mesh call bake() themselves.
std::unique_ptr<engine::Engine> makeFarm() {
    engine::EngineOptions options;
    options.dataDir = benchDir();
    auto e = std::make_unique<engine::Engine>(options);
    engine::registerNavModule(*e);
    navbench::buildFarm(e->scene());
    return e;
}

// Expects an engine with the navigation module registered, as makeFarm() provides; the pointer is
// not checked.
engine::NavWorld& worldOf(engine::Engine& e) {
    return *e.scene().system<engine::NavWorld>();
}

// The whole-level bake straight through Recast into one Detour tile.
dtNavMesh* rawBake(const engine::NavBuildInput& in, const engine::NavBakeSettings& s) {
    rcContext ctx(false);
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentSlopeDegrees;
    // Recast counts in whole cells. Height and radius round up and climb rounds down, so the mesh
    // never promises room or steps the agent does not have. With cells of 0.3, a height of 2
    // becomes 7, a radius of 0.5 becomes 2 and a climb of 0.5 becomes 1.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    // Given in metres and turned into cells: 12 m at a cell size of 0.25 is 48.
    cfg.maxEdgeLen = static_cast<int>(12.0F / s.cellSize);
    cfg.maxSimplificationError = 1.3F;
    // Region sizes are areas in cells: 64 is a patch of 8 by 8, 400 one of 20 by 20.
    cfg.minRegionArea = 64;
    cfg.mergeRegionArea = 400;
    // Six is the most corners Detour accepts in a polygon.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = 6.0F * s.cellSize;
    cfg.detailSampleMaxError = s.cellHeight;
    const engine::Bounds b = in.bounds();
    // Copies three floats starting at x, which relies on x, y and z lying next to each other in
    // the vector.
    rcVcopy(cfg.bmin, &b.min.x);
    rcVcopy(cfg.bmax, &b.max.x);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    rcHeightfield* hf = rcAllocHeightfield();
    rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch);
    // Triangles start as not walkable. Those left that way are still rasterized, so buildings and
    // fences take up space and block the ground.
    std::vector<unsigned char> areas(static_cast<size_t>(in.triangleCount()), RC_NULL_AREA);
    for (int t = 0; t < in.triangleCount(); ++t) {
        if (in.walkable[static_cast<size_t>(t)]) {
            // Marked one triangle at a time because each has its own walkable flag; those steeper
            // than the slope limit keep the null area.
            rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, in.vertices.data(),
                                    in.vertexCount(), &in.triangles[static_cast<size_t>(t) * 3], 1,
                                    &areas[static_cast<size_t>(t)]);
        }
    }
    rcRasterizeTriangles(&ctx, in.vertices.data(), in.vertexCount(), in.triangles.data(),
                         areas.data(), in.triangleCount(), *hf, cfg.walkableClimb);
    // This filter goes before the ledge filter, since it can make spans walkable again and would
    // otherwise undo the ledge filter's work.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);
    rcCompactHeightfield* chf = rcAllocCompactHeightfield();
    rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf);
    // The compact field holds all that the later stages need, so the solid one can go here.
    rcFreeHeightField(hf);
    // Pulls the walkable area back from walls and edges by the agent's radius, so the agent can be
    // treated as a point on the finished mesh.
    rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf);
    // Region building reads this distance field, so it has to come first.
    rcBuildDistanceField(&ctx, *chf);
    rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea);
    rcContourSet* cset = rcAllocContourSet();
    rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset);
    rcPolyMesh* pmesh = rcAllocPolyMesh();
    rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh);
    rcPolyMeshDetail* dmesh = rcAllocPolyMeshDetail();
    rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError,
                          *dmesh);
    // Kept until now because the detail mesh takes its heights from it.
    rcFreeCompactHeightfield(chf);
    rcFreeContourSet(cset);
    // Query filters test these flags. Walkable polygons get bit 1, the bit the raw benchmarks'
    // filters include; a polygon with 0 passes no filter.
    for (int i = 0; i < pmesh->npolys; ++i)
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? 1 : 0;

    dtNavMeshCreateParams p{};
    p.verts = pmesh->verts;
    p.vertCount = pmesh->nverts;
    p.polys = pmesh->polys;
    p.polyAreas = pmesh->areas;
    p.polyFlags = pmesh->flags;
    p.polyCount = pmesh->npolys;
    p.nvp = pmesh->nvp;
    p.detailMeshes = dmesh->meshes;
    p.detailVerts = dmesh->verts;
    p.detailVertsCount = dmesh->nverts;
    p.detailTris = dmesh->tris;
    p.detailTriCount = dmesh->ntris;
    // Unlike the Recast settings above, these three are in world units, not cells.
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentClimb;
    rcVcopy(p.bmin, pmesh->bmin);
    rcVcopy(p.bmax, pmesh->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    // The tree speeds up finding polygons near a point, which every nearest-polygon lookup depends
    // on.
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    dtNavMesh* nav = nullptr;
    // Fails when there is nothing to build, such as a mesh without polygons; the function then
    // returns null.
    if (dtCreateNavMeshData(&p, &data, &size)) {
        nav = dtAllocNavMesh();
        // The mesh now owns the data and frees it along with its tile.
        nav->init(data, size, DT_TILE_FREE_DATA);
    }
    rcFreePolyMesh(pmesh);
    rcFreePolyMeshDetail(dmesh);
    return nav;
}

// Bake -----------------------------------------------------------------------------------------

void BM_Bake_Engine(benchmark::State& state) {
    auto e = makeFarm();
    for (auto _ : state) {
        // Clearing the cache is kept out of the measured time.
        state.PauseTiming();
        std::filesystem::remove_all(benchDir() / "navcache");  // a true bake, not a cache read
        state.ResumeTiming();
        worldOf(*e).bake();
    }
    state.counters["bakes"] = worldOf(*e).bakeCount();
}
BENCHMARK(BM_Bake_Engine)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Bake_Raw(benchmark::State& state) {
    auto e = makeFarm();
    // Gathered once before the loop, so the raw time starts from triangles that are ready to use.
    const engine::NavBuildInput input = engine::collectNavGeometry(e->scene());
    for (auto _ : state) {
        // Uses the engine's own bake settings, so both sides work at the same resolution and for
        // the same agent.
        dtNavMesh* nav = rawBake(input, worldOf(*e).bakeSettings());
        benchmark::DoNotOptimize(nav);
        dtFreeNavMesh(nav);
    }
}
BENCHMARK(BM_Bake_Raw)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LoadFromCache_Engine(benchmark::State& state) {
    auto e = makeFarm();
    // Makes sure a cached bake exists before timing starts; the counter below reports whether the
    // last timed bake really came from it.
    worldOf(*e).bake();
    for (auto _ : state) worldOf(*e).bake();
    state.counters["cached"] = worldOf(*e).lastBakeFromCache() ? 1 : 0;
}
BENCHMARK(BM_LoadFromCache_Engine)->Unit(benchmark::kMillisecond)->Iterations(5);

// Path query -----------------------------------------------------------------------------------

const Vec3 kFrom{-90, 0, -90};
// Together with the start this crosses the level from corner to corner, about 255 m in a straight
// line.
const Vec3 kTo{90, 0, 90};

void BM_PathQuery_Engine(benchmark::State& state) {
    auto e = makeFarm();
    worldOf(*e).bake();
    size_t corners = 0;
    for (auto _ : state) {
        auto path = worldOf(*e).findPath(kFrom, kTo);
        // Kept for the counter, where it can be compared with the raw benchmark's corner count.
        corners = path.size();
        benchmark::DoNotOptimize(path.data());
    }
    state.counters["corners"] = static_cast<double>(corners);
}
BENCHMARK(BM_PathQuery_Engine)->Unit(benchmark::kMicrosecond);

void BM_PathQuery_Raw(benchmark::State& state) {
    auto e = makeFarm();
    worldOf(*e).bake();
    dtNavMeshQuery* q = dtAllocNavMeshQuery();
    // Queries the mesh the engine baked, so both path benchmarks search the same polygons and
    // differ only in the code around the search.
    q->init(worldOf(*e).mesh()->detourMesh(), 4096);
    dtQueryFilter filter;
    filter.setIncludeFlags(1);
    const float ext[3] = {2, 4, 2};
    dtPolyRef polys[512];
    float straight[256 * 3];
    int corners = 0;
    for (auto _ : state) {
        dtPolyRef a = 0;
        dtPolyRef b = 0;
        float pa[3];
        float pb[3];
        // Both ends are looked up inside the loop, so their cost belongs to each timed query.
        q->findNearestPoly(&kFrom.x, ext, &filter, &a, pa);
        q->findNearestPoly(&kTo.x, ext, &filter, &b, pb);
        int n = 0;
        q->findPath(a, b, pa, pb, &filter, polys, &n, 512);
        // Turns the chain of polygons into corner points; the buffer holds 256 of them at three
        // floats each.
        q->findStraightPath(pa, pb, polys, n, straight, nullptr, nullptr, &corners, 256, 0);
        benchmark::DoNotOptimize(straight);
    }
    state.counters["corners"] = corners;
    dtFreeNavMeshQuery(q);
}
BENCHMARK(BM_PathQuery_Raw)->Unit(benchmark::kMicrosecond);

// Agent update -----------------------------------------------------------------------------------

Vec3 spot(navbench::Lcg& rng) {
    // Braces evaluate from left to right, so x is drawn before z and the same seed gives the same
    // spots.
    return {rng.uniform(-95, 95), 0, rng.uniform(-95, 95)};
}

void BM_AgentUpdate_Engine(benchmark::State& state) {
    auto e = makeFarm();
    worldOf(*e).bake();
    // The raw version uses the same seed and also draws all starts before all destinations, so
    // agent i gets the same two points in both.
    navbench::Lcg rng(7);
    std::vector<engine::NavAgent*> agents;
    for (int i = 0; i < state.range(0); ++i) {
        auto& o = e->scene().createObject("Agent" + std::to_string(i));
        o.transform().setPosition(spot(rng));
        agents.push_back(&o.add<engine::NavAgent>());
    }
    for (auto* a : agents) a->setDestination(spot(rng));
    engine::FrameTime t;
    t.dt = 1.0F / 60;
    // Calls the navigation stage directly, so no other part of an engine frame is timed.
    for (auto _ : state) worldOf(*e).frameStage(engine::FrameStage::Navigation, t);
    // Counts one item per agent and iteration, giving agent updates per second that can be
    // compared across crowd sizes.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AgentUpdate_Engine)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_AgentUpdate_Raw(benchmark::State& state) {
    auto e = makeFarm();
    worldOf(*e).bake();
    // The mesh still belongs to the engine, so the crowd and query made here are freed before the
    // engine goes out of scope.
    dtNavMesh* nav = worldOf(*e).mesh()->detourMesh();
    dtCrowd* crowd = dtAllocCrowd();
    crowd->init(static_cast<int>(state.range(0)), 0.5F, nav);
    crowd->getEditableFilter(0)->setIncludeFlags(1);
    const dtQueryFilter* filter = crowd->getFilter(0);
    dtNavMeshQuery* q = dtAllocNavMeshQuery();
    q->init(nav, 2048);
    const float ext[3] = {2, 4, 2};
    navbench::Lcg rng(7);
    std::vector<int> ids;
    for (int i = 0; i < state.range(0); ++i) {
        dtCrowdAgentParams p{};
        p.radius = 0.5F;
        p.height = 2;
        p.maxAcceleration = 8;
        p.maxSpeed = 3.5F;
        p.collisionQueryRange = 6;
        p.pathOptimizationRange = 15;
        p.separationWeight = 2;
        // Turns on every steering aid listed, so the raw crowd also pays for path shortcuts,
        // avoidance and separation.
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                        DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        const Vec3 at = spot(rng);
        dtPolyRef ref = 0;
        float placed[3];
        q->findNearestPoly(&at.x, ext, filter, &ref, placed);
        ids.push_back(crowd->addAgent(placed, &p));
    }
    // A second pass after all agents are in, matching the order of random draws in the engine
    // version.
    for (int id : ids) {
        const Vec3 to = spot(rng);
        dtPolyRef ref = 0;
        float target[3];
        q->findNearestPoly(&to.x, ext, filter, &ref, target);
        crowd->requestMoveTarget(id, ref, target);
    }
    for (auto _ : state) crowd->update(1.0F / 60, nullptr);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    dtFreeNavMeshQuery(q);
    dtFreeCrowd(crowd);
}
BENCHMARK(BM_AgentUpdate_Raw)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Ratios -----------------------------------------------------------------------------------------

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    // Stores each time under its full name, arguments included, before the normal console output.
    // A later run with the same name replaces the earlier one.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) times[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void printRatios() const {
        std::printf("\nengine / raw Recast-Detour (real time):\n");
        for (const auto& [name, t] : times) {
            const auto pos = name.find("_Engine");
            if (pos == std::string::npos) continue;
            std::string raw = name;
            // Seven is the length of "_Engine". What follows it stays, so
            // BM_AgentUpdate_Engine/100 is paired with BM_AgentUpdate_Raw/100.
            raw.replace(pos, 7, "_Raw");
            auto it = times.find(raw);
            // A benchmark without a raw partner, such as the cache load, gets no ratio, and
            // neither does one whose partner was filtered out of the run.
            if (it == times.end() || it->second <= 0) continue;
            // Both times of a pair are per iteration and in the same unit, so the unit cancels: 30
            // against 20 prints 1.50x.
            std::printf("  %-40s %6.2fx\n", name.c_str(), t / it->second);
        }
    }
    std::map<std::string, double> times;
};

}  // namespace

// Ratios need the times of both partners, so they are printed after all benchmarks have run. The
// data folder is removed at the very end, once no benchmark can need its cache.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    std::filesystem::remove_all(benchDir());
    return 0;
}
