// The search behind fill_grid (engine.h): lights are variables whose
// domains are bit sets over the entries of their length; every cell keeps
// the set of letters its lights still allow, and a change to either is
// propagated until nothing changes (arc consistency between lights and
// cells). The search picks the light with the fewest entries left for the
// failures it has caused (dom/wdeg), tries the entry that leaves its
// crossing lights the most options among a sample of the best-scored ones,
// and branches on that entry or its refusal. Runs are bounded by a count of
// failures that grows from restart to restart, each restart with a changed
// random order; the failure weights carry over, so the hard lights come
// first. A run that ends within its bound has tried every way.
#pragma once

#include <chrono>
#include <cstdint>
#include <random>
#include <vector>

#include "fill/engine.h"

namespace fill {

using Mask = std::uint32_t;

class Search {
public:
    Search(const Problem& problem, const Lexicon& lexicon, const FillOptions& options);
    FillResult run();

private:
    struct Var {
        int light = 0;
        int length = 0;
        const LengthEntries* entries = nullptr;
        std::size_t offset = 0;          // of its domain in domains_
        std::size_t position_at = 0;     // of its positions in pending_
        const int* cells = nullptr;
    };
    struct Domain {
        std::size_t count = 0;
        std::uint32_t lo = 0, hi = 0;  // the blocks that hold every member
    };
    struct DomainSave {
        int var;
        Domain domain;
        std::uint64_t stamp;
        std::size_t blocks_at;
    };
    struct CellSave {
        int cell;
        Mask mask;
    };
    struct Level {
        std::size_t domains, cells, assigned;
        std::uint64_t id;
    };
    struct Occurrence {
        int var, position;
    };

    bool set_up(FillResult& result);
    bool enough_entries(FillResult& result) const;
    bool propagate();
    bool revise(int v);
    void remove_pending(int v);
    void recount(int v);
    void supports(int v, Mask* support);
    void narrow_cell(int cell, Mask mask, int from);
    bool assign(int v, std::size_t entry);
    bool remove_entry(int v, std::size_t entry);
    void save_domain(int v);
    void push_level();
    void pop_level();
    int choose_var();
    std::size_t choose_entry(int v);
    double options_left(int v, std::size_t entry) const;
    bool search();
    bool should_stop();
    void report_progress(bool force);
    Block* domain(int v) { return domains_.data() + vars_[v].offset; }
    const Block* domain(int v) const { return domains_.data() + vars_[v].offset; }
    void enqueue(int v);

    const Problem& problem_;
    const Lexicon& lexicon_;
    const FillOptions& options_;
    std::vector<Var> vars_;
    std::vector<Domain> state_;
    std::vector<Block> domains_;
    std::vector<Mask> masks_;                          // by cell
    std::vector<std::vector<Occurrence>> occurrences_; // by cell: the vars through it
    std::vector<std::vector<int>> vars_of_length_;
    std::vector<Mask> pending_;                        // letters to remove, by var and position
    std::vector<char> queued_;
    std::vector<int> queue_;
    std::vector<std::int64_t> assigned_;               // by var: the entry, or -1
    std::vector<double> weight_;
    std::vector<std::uint64_t> stamp_;
    std::vector<DomainSave> domain_trail_;
    std::vector<Block> saved_blocks_;
    std::vector<CellSave> cell_trail_;
    std::vector<int> assign_trail_;
    std::vector<Level> levels_;
    std::uint64_t next_level_id_ = 1;
    int wiped_out_ = -1;                               // the var whose domain emptied last
    int fixed_lights_ = 0, filled_ = 0, best_ = 0;
    std::mt19937_64 random_;
    std::size_t nodes_ = 0, failures_ = 0, failure_limit_ = 0;
    bool limited_ = false, hit_limit_ = false, stopped_ = false, timed_out_ = false;
    std::chrono::steady_clock::time_point start_, last_report_;
};

}  // namespace fill
