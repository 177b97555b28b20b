/*
 * Fills the grid by backtracking search with constraint propagation and restarts. Each light with
 * an open cell is a var whose domain is a bit set over the entries of its length, and each cell
 * has a mask of the letters still allowed; propagation narrows one from the other until nothing
 * changes or a domain is empty. search picks a var and an entry, opens a level, assigns,
 * propagates and recurses, and pop_level undoes a failed try from the trails. Every change made
 * inside a level must therefore be recorded before it happens. run repeats the search with growing
 * failure limits, keeping the failure weights between attempts.
 */
#include "fill/search.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace fill {

namespace {

constexpr Mask all_letters = (Mask{1} << letter_count) - 1;
// Candidates weighed at each choice: enough to find a good one, few
// enough that weighing them costs less than the search they save.
constexpr int sample_size = 10;
// A point of score is worth this much of the log of the options left.
constexpr double score_weight = 0.1;
// The limits run 60, 79, 103 and so on: each is the last times 1.3, cut to a whole number, plus 1.
constexpr std::size_t first_failure_limit = 60;
constexpr double failure_limit_growth = 1.3;

Mask bit_of(char letter) { return Mask{1} << (letter - 'A'); }
// The block must not be 0, for which the result would be 64, a bit of the next block.
std::size_t ctz(Block b) { return static_cast<std::size_t>(std::countr_zero(b)); }

}  // namespace

// The vars will hold pointers into the problem's lights and the lexicon's entries, so both must
// stay in place and unchanged while the search is in use.
Search::Search(const Problem& problem, const Lexicon& lexicon, const FillOptions& options)
    : problem_(problem), lexicon_(lexicon), options_(options), random_(options.seed * 0x9E3779B97F4A7C15ull + 1) {}

// The vars, their domains from the fixed letters, and the cells' letter
// sets; false, with the reason, when a light cannot be filled at all.
bool Search::set_up(FillResult& result) {
    const std::size_t cells = problem_.cells.size();
    masks_.assign(cells, all_letters);
    for (std::size_t c = 0; c < cells; ++c)
        if (is_fixed_letter(problem_.cells[c])) masks_[c] = bit_of(problem_.cells[c]);
    occurrences_.assign(cells, {});
    // A light without open cells gets no var, and its word need not be in the lexicon. If it is,
    // the entry is struck from the other domains below, so that the fill does not repeat it.
    std::vector<std::pair<int, std::size_t>> used;  // entries of the lights fixed whole
    std::size_t blocks = 0, positions = 0;
    for (std::size_t l = 0; l < problem_.lights.size(); ++l) {
        const std::vector<int>& light = problem_.lights[l];
        const int n = static_cast<int>(light.size());
        const bool open = std::any_of(light.begin(), light.end(), [&](int c) { return !is_fixed_letter(problem_.cells[static_cast<std::size_t>(c)]); });
        const LengthEntries* entries = lexicon_.of_length(n);
        if (!open) {
            ++fixed_lights_;
            if (entries) {
                std::string word;
                for (int c : light) word += problem_.cells[static_cast<std::size_t>(c)];
                if (auto i = entries->find(word)) used.push_back({n, *i});
            }
            continue;
        }
        if (!entries) {
            result.reason = n > lexicon_.longest() ? NoFillReason::too_long : NoFillReason::no_entry;
            result.light = static_cast<int>(l);
            return false;
        }
        Var var;
        var.light = static_cast<int>(l);
        var.length = n;
        var.entries = entries;
        // All domains lie end to end in one vector, and so do the pending masks. Each var gets a
        // slice of as many blocks as its length's bit sets have, and one pending mask for each
        // letter position.
        var.offset = blocks;
        var.position_at = positions;
        var.cells = light.data();
        blocks += entries->blocks;
        positions += static_cast<std::size_t>(n);
        // Lets a change in a cell find every var through it, with the position the cell has there.
        // Lights fixed whole are not listed, as they have nothing to narrow.
        for (int p = 0; p < n; ++p) occurrences_[static_cast<std::size_t>(light[p])].push_back({static_cast<int>(vars_.size()), p});
        if (static_cast<std::size_t>(n) >= vars_of_length_.size()) vars_of_length_.resize(static_cast<std::size_t>(n) + 1);
        vars_of_length_[static_cast<std::size_t>(n)].push_back(static_cast<int>(vars_.size()));
        vars_.push_back(var);
    }
    const std::size_t count = vars_.size();
    domains_.assign(blocks, ~Block{0});
    state_.assign(count, {});
    pending_.assign(positions, 0);
    queued_.assign(count, 0);
    assigned_.assign(count, -1);
    weight_.assign(count, 1.0);
    stamp_.assign(count, 0);
    for (std::size_t v = 0; v < count; ++v) {
        const Var& var = vars_[v];
        Block* dom = domain(static_cast<int>(v));
        const std::size_t b = var.entries->blocks;
        // Clears the bits past the last entry, which would otherwise count as entries. With 70
        // entries the second block keeps its lowest 6 bits; a multiple of 64 fills its last block
        // and needs no trimming.
        if (var.entries->count % block_bits != 0) dom[b - 1] = (Block{1} << (var.entries->count % block_bits)) - 1;
        for (int p = 0; p < var.length; ++p) {
            const char letter = problem_.cells[static_cast<std::size_t>(var.cells[p])];
            if (!is_fixed_letter(letter)) continue;
            const Block* with = var.entries->with_letter(p, letter - 'A');
            for (std::size_t i = 0; i < b; ++i) dom[i] &= with[i];
        }
        for (auto [n, i] : used)
            if (n == var.length) dom[i / block_bits] &= ~(Block{1} << (i % block_bits));
        // recount needs the range of blocks to start at its widest, since it only ever moves the
        // ends inwards.
        state_[v] = {0, 0, static_cast<std::uint32_t>(b)};
        recount(static_cast<int>(v));
        if (state_[v].count == 0) {
            result.reason = NoFillReason::no_entry;
            result.light = var.light;
            return false;
        }
        // Every var is queued once, because the fixed letters have shrunk the domains without yet
        // narrowing the open cells.
        enqueue(static_cast<int>(v));
    }
    // No level is open yet, so save_domain records nothing and what is removed here stays removed
    // for every attempt.
    if (!propagate()) {
        result.reason = NoFillReason::no_entry;
        result.light = wiped_out_ >= 0 ? vars_[static_cast<std::size_t>(wiped_out_)].light : -1;
        return false;
    }
    return enough_entries(result);
}

// No entry goes in two lights: when the lights of one length outnumber the
// entries that could go in any of them, no fill exists however long the
// search goes on.
bool Search::enough_entries(FillResult& result) const {
    // Joins the domains of all vars of one length and counts the result: three lights that share
    // only two entries cannot all be filled. The test looks at the whole group; a shortage among
    // some of its lights is left to the search. A single light needs no test, as its domain is
    // known not to be empty.
    for (const std::vector<int>& group : vars_of_length_) {
        if (group.size() < 2) continue;
        const std::size_t blocks = vars_[static_cast<std::size_t>(group[0])].entries->blocks;
        std::vector<Block> any(blocks, 0);
        for (int v : group) {
            const Block* dom = domain(v);
            for (std::size_t i = 0; i < blocks; ++i) any[i] |= dom[i];
        }
        std::size_t available = 0;
        for (Block b : any) available += static_cast<std::size_t>(std::popcount(b));
        if (available < group.size()) {
            result.reason = NoFillReason::too_few_entries;
            result.light = vars_[static_cast<std::size_t>(group[0])].light;
            result.lights_to_fill = group.size();
            result.entries_for_them = available;
            return false;
        }
    }
    return true;
}

// The flag keeps a var from being queued twice; further removals for a waiting var just gather in
// its pending masks.
void Search::enqueue(int v) {
    if (queued_[static_cast<std::size_t>(v)]) return;
    queued_[static_cast<std::size_t>(v)] = 1;
    queue_.push_back(v);
}

// Runs revise until no var is waiting. On success the queue is empty and the domains and masks
// agree; on failure the caller must undo the level or give up, since the domains are left half
// narrowed.
bool Search::propagate() {
    while (!queue_.empty()) {
        const int v = queue_.back();
        queue_.pop_back();
        queued_[static_cast<std::size_t>(v)] = 0;
        if (!revise(v)) {
            wiped_out_ = v;
            // The weight outlives pop_level and restarts, so choose_var comes to prefer the lights
            // that keep failing.
            weight_[static_cast<std::size_t>(v)] += 1;
            for (int u : queue_) {
                queued_[static_cast<std::size_t>(u)] = 0;
            }
            queue_.clear();
            // Pending letters belong to cell masks that pop_level is about to restore. Left in
            // place, they would later remove entries that are allowed again.
            std::fill(pending_.begin(), pending_.end(), 0);
            return false;
        }
    }
    return true;
}

// Call this before any change to a domain. It copies the blocks in use once per level: the stamp
// tells whether the current level has its copy already. The old stamp is saved too, so that after
// an undo the outer level still knows what it has saved.
void Search::save_domain(int v) {
    const std::uint64_t id = levels_.empty() ? 0 : levels_.back().id;
    if (stamp_[static_cast<std::size_t>(v)] == id) return;
    const Domain& d = state_[static_cast<std::size_t>(v)];
    domain_trail_.push_back({v, d, stamp_[static_cast<std::size_t>(v)], saved_blocks_.size()});
    saved_blocks_.insert(saved_blocks_.end(), domain(v) + d.lo, domain(v) + d.hi);
    stamp_[static_cast<std::size_t>(v)] = id;
}

// Tightens the block range and counts what is left. Blocks outside the range must be 0, which
// holds because domains only shrink between undos. An empty domain ends with lo equal to hi, so
// dom[lo] may be read only when the count is above 0.
void Search::recount(int v) {
    Domain& d = state_[static_cast<std::size_t>(v)];
    const Block* dom = domain(v);
    while (d.lo < d.hi && dom[d.lo] == 0) ++d.lo;
    while (d.hi > d.lo && dom[d.hi - 1] == 0) --d.hi;
    std::size_t count = 0;
    for (std::uint32_t b = d.lo; b < d.hi; ++b) count += static_cast<std::size_t>(std::popcount(dom[b]));
    d.count = count;
}

// Takes out of the domain every entry with a letter its cell no longer allows.
void Search::remove_pending(int v) {
    const Var& var = vars_[static_cast<std::size_t>(v)];
    Mask* pending = pending_.data() + var.position_at;
    Domain& d = state_[static_cast<std::size_t>(v)];
    Block* dom = domain(v);
    bool any = false;
    for (int p = 0; p < var.length; ++p) any = any || pending[p] != 0;
    if (!any) return;
    save_domain(v);
    int removals = 0;
    for (int p = 0; p < var.length; ++p) removals += std::popcount(pending[p]);
    // Picks the cheaper of two ways with the same result. Reading letters costs about one step per
    // entry, clearing sets one step per removed letter and block: 40 entries in 5 blocks with 12
    // letters to remove give 40 < 60, so the entries are read one by one.
    if (d.count < static_cast<std::size_t>(removals) * (d.hi - d.lo)) {
        for (std::uint32_t b = d.lo; b < d.hi; ++b) {
            // The loop walks a copy of the block, so clearing bits in the domain does not disturb
            // it. Each round drops the lowest set bit.
            for (Block bits = dom[b]; bits != 0; bits &= bits - 1) {
                const std::size_t i = b * block_bits + ctz(bits);
                for (int p = 0; p < var.length; ++p) {
                    if (pending[p] & bit_of(var.entries->letter(i, p))) {
                        dom[b] &= ~(Block{1} << (i % block_bits));
                        break;
                    }
                }
            }
        }
    } else {
        for (int p = 0; p < var.length; ++p) {
            for (Mask letters = pending[p]; letters != 0; letters &= letters - 1) {
                const Block* with = var.entries->with_letter(p, std::countr_zero(letters));
                for (std::uint32_t b = d.lo; b < d.hi; ++b) dom[b] &= ~with[b];
            }
        }
    }
    for (int p = 0; p < var.length; ++p) pending[p] = 0;
    recount(v);
}

// The letters the domain still has at each open position.
void Search::supports(int v, Mask* support) {
    // Expects remove_pending to have run and the domain not to be empty. A cell down to one letter
    // then needs no test, since every entry left has that letter there. Open positions beyond the
    // 64th keep their full mask, which narrows nothing.
    const Var& var = vars_[static_cast<std::size_t>(v)];
    const Domain& d = state_[static_cast<std::size_t>(v)];
    const Block* dom = domain(v);
    int open[64], open_count = 0, tests = 0;
    for (int p = 0; p < var.length; ++p) {
        support[p] = 0;
        const Mask mask = masks_[static_cast<std::size_t>(var.cells[p])];
        if (std::popcount(mask) > 1 && open_count < 64) {
            open[open_count++] = p;
            tests += std::popcount(mask);
        } else {
            support[p] = mask;
        }
    }
    if (open_count == 0) return;
    // The same kind of choice as in remove_pending. With 30 entries and 5 open positions, reading
    // takes 150 steps; 100 letters to test over 4 blocks may take 400, so the entries are read.
    // The other way can end sooner, as it stops at the first shared bit.
    if (d.count * static_cast<std::size_t>(open_count) <= static_cast<std::size_t>(tests) * (d.hi - d.lo)) {
        for (std::uint32_t b = d.lo; b < d.hi; ++b) {
            for (Block bits = dom[b]; bits != 0; bits &= bits - 1) {
                const std::size_t i = b * block_bits + ctz(bits);
                for (int k = 0; k < open_count; ++k) support[open[k]] |= bit_of(var.entries->letter(i, open[k]));
            }
        }
        return;
    }
    for (int k = 0; k < open_count; ++k) {
        const int p = open[k];
        for (Mask letters = masks_[static_cast<std::size_t>(var.cells[p])]; letters != 0; letters &= letters - 1) {
            const int letter = std::countr_zero(letters);
            const Block* with = var.entries->with_letter(p, letter);
            for (std::uint32_t b = d.lo; b < d.hi; ++b) {
                if (dom[b] & with[b]) {
                    support[p] |= Mask{1} << letter;
                    break;
                }
            }
        }
    }
}

// Brings one light and its cells into agreement: first the cells' removed letters leave the
// domain, then letters that no entry has any more leave the cells. The order matters, because
// supports relies on a domain that is up to date. False means that no entry is left.
bool Search::revise(int v) {
    remove_pending(v);
    if (state_[static_cast<std::size_t>(v)].count == 0) return false;
    const Var& var = vars_[static_cast<std::size_t>(v)];
    Mask support[256];
    if (var.length > 256) return true;  // too long to narrow its cells; its entries are still checked
    supports(v, support);
    for (int p = 0; p < var.length; ++p) {
        const auto cell = static_cast<std::size_t>(var.cells[p]);
        // At least one letter remains here, since each entry still in the domain has a letter its
        // cell allows.
        const Mask narrowed = masks_[cell] & support[p];
        if (narrowed != masks_[cell]) narrow_cell(var.cells[p], narrowed, v);
    }
    return true;
}

// Records the old mask, then tells the other lights through the cell which letters went: from A,
// E, S to A, S, only E becomes pending. The light that caused the change is left out, as its
// domain has no entry with those letters. Pending letters are added to earlier ones, because a
// light may wait through several changes.
void Search::narrow_cell(int cell, Mask mask, int from) {
    const auto c = static_cast<std::size_t>(cell);
    cell_trail_.push_back({cell, masks_[c]});
    const Mask removed = masks_[c] & ~mask;
    masks_[c] = mask;
    for (const Occurrence& o : occurrences_[c]) {
        if (o.var == from) continue;
        pending_[vars_[static_cast<std::size_t>(o.var)].position_at + static_cast<std::size_t>(o.position)] |= removed;
        enqueue(o.var);
    }
}

// Taking out an entry that is already gone succeeds and changes nothing. Emptying the domain
// returns false and raises the weight, as a failure in propagate does; otherwise the var is queued
// and the caller must propagate.
bool Search::remove_entry(int v, std::size_t entry) {
    Block* dom = domain(v);
    const Block bit = Block{1} << (entry % block_bits);
    if (!(dom[entry / block_bits] & bit)) return true;
    save_domain(v);
    dom[entry / block_bits] &= ~bit;
    recount(v);
    if (state_[static_cast<std::size_t>(v)].count == 0) {
        wiped_out_ = v;
        weight_[static_cast<std::size_t>(v)] += 1;
        return false;
    }
    enqueue(v);
    return true;
}

// Leaves the var a single entry and strikes that entry from the other lights of its length. The
// effect on crossing lights comes only with the propagate that must follow. On false, the caller
// still has to pop the level.
bool Search::assign(int v, std::size_t entry) {
    save_domain(v);
    Domain& d = state_[static_cast<std::size_t>(v)];
    Block* dom = domain(v);
    for (std::uint32_t b = d.lo; b < d.hi; ++b) dom[b] = 0;
    dom[entry / block_bits] = Block{1} << (entry % block_bits);
    d = {1, static_cast<std::uint32_t>(entry / block_bits), static_cast<std::uint32_t>(entry / block_bits + 1)};
    assigned_[static_cast<std::size_t>(v)] = static_cast<std::int64_t>(entry);
    assign_trail_.push_back(v);
    ++filled_;
    best_ = std::max(best_, filled_);
    enqueue(v);
    // No entry twice in the grid.
    for (int u : vars_of_length_[static_cast<std::size_t>(vars_[static_cast<std::size_t>(v)].length)]) {
        if (u == v) continue;
        // Vars assigned earlier pass this untouched: their entry was struck from this var's domain
        // when they got it, so it cannot be the same one.
        if (!remove_entry(u, entry)) {
            queue_.clear();
            std::fill(queued_.begin(), queued_.end(), 0);
            std::fill(pending_.begin(), pending_.end(), 0);
            return false;
        }
    }
    return true;
}

// A level is only the lengths of the trails and a fresh id. Ids are not reused after an undo, so a
// stamp from an abandoned level cannot be taken for the current one.
void Search::push_level() {
    levels_.push_back({domain_trail_.size(), cell_trail_.size(), assign_trail_.size(), next_level_id_++});
}

void Search::pop_level() {
    const Level level = levels_.back();
    levels_.pop_back();
    // Undone from the newest save back, because the blocks of the last save are those that run to
    // the end of saved_blocks_. Copying to the saved range is enough, as later changes stayed
    // inside it.
    while (domain_trail_.size() > level.domains) {
        const DomainSave& save = domain_trail_.back();
        std::copy(saved_blocks_.begin() + static_cast<std::ptrdiff_t>(save.blocks_at), saved_blocks_.end(),
                  domain(save.var) + save.domain.lo);
        saved_blocks_.resize(save.blocks_at);
        state_[static_cast<std::size_t>(save.var)] = save.domain;
        stamp_[static_cast<std::size_t>(save.var)] = save.stamp;
        domain_trail_.pop_back();
    }
    while (cell_trail_.size() > level.cells) {
        // A cell narrowed several times in the level has several records; going backwards, the
        // oldest mask is written last and stands.
        masks_[static_cast<std::size_t>(cell_trail_.back().cell)] = cell_trail_.back().mask;
        cell_trail_.pop_back();
    }
    while (assign_trail_.size() > level.assigned) {
        assigned_[static_cast<std::size_t>(assign_trail_.back())] = -1;
        assign_trail_.pop_back();
        --filled_;
    }
}

// The unassigned var with the fewest entries for its weight of failures;
// -1 when every var has its entry.
int Search::choose_var() {
    int best = -1;
    double best_key = std::numeric_limits<double>::infinity();
    for (std::size_t v = 0; v < vars_.size(); ++v) {
        if (assigned_[v] >= 0) continue;
        const std::size_t count = state_[v].count;
        // With one entry left there is nothing to choose, so the var is taken at once and its
        // effects show early.
        if (count == 1) return static_cast<int>(v);
        const double key = static_cast<double>(count) / weight_[v];
        // A light with 12 entries and weight 4 has key 3 and goes before one with 5 entries and
        // weight 1. Equal keys are settled by a coin toss, which helps restarts take other paths.
        if (key < best_key || (key == best_key && (random_() & 1))) {
            best_key = key;
            best = static_cast<int>(v);
        }
    }
    return best;
}

// The sum of the logs of the entries each unassigned crossing light would
// have left; minus infinity when one would have none.
double Search::options_left(int v, std::size_t entry) const {
    // Adding logs compares products without overflow: crossings left with 20 and 5 entries give
    // log 100, about 4.6. Only the direct crossings are counted, and nothing is changed, so this
    // is an estimate that propagate may still refute.
    const Var& var = vars_[static_cast<std::size_t>(v)];
    double sum = 0;
    for (int p = 0; p < var.length; ++p) {
        const char letter = var.entries->letter(entry, p);
        for (const Occurrence& o : occurrences_[static_cast<std::size_t>(var.cells[p])]) {
            if (o.var == v || assigned_[static_cast<std::size_t>(o.var)] >= 0) continue;
            const Var& other = vars_[static_cast<std::size_t>(o.var)];
            const Domain& d = state_[static_cast<std::size_t>(o.var)];
            const Block* dom = domain(o.var);
            const Block* with = other.entries->with_letter(o.position, letter - 'A');
            std::size_t count = 0;
            for (std::uint32_t b = d.lo; b < d.hi; ++b) count += static_cast<std::size_t>(std::popcount(dom[b] & with[b]));
            if (count == 0) return -std::numeric_limits<double>::infinity();
            sum += std::log(static_cast<double>(count));
        }
    }
    return sum;
}

// Among a sample of the best-scored entries left, starting at a random one
// of the top score, the entry that scores best with the options it leaves.
std::size_t Search::choose_entry(int v) {
    const Var& var = vars_[static_cast<std::size_t>(v)];
    const Domain& d = state_[static_cast<std::size_t>(v)];
    const Block* dom = domain(v);
    // Entries are ranked by falling score, so the lowest set bit is the best entry left. The
    // domain must not be empty.
    const std::size_t first = d.lo * block_bits + ctz(dom[d.lo]);
    if (d.count == 1) return first;
    const std::vector<int>& scores = var.entries->scores;
    // Finds the end of the run of entries with the top score. The scores fall, hence std::greater.
    // The run is taken from the whole length, so the random start below may hit an entry that is
    // no longer in the domain, or lie past its last block.
    const auto band_end = static_cast<std::size_t>(
        std::upper_bound(scores.begin() + static_cast<std::ptrdiff_t>(first), scores.end(), scores[first], std::greater<int>()) -
        scores.begin());
    const std::size_t end = static_cast<std::size_t>(d.hi) * block_bits;
    std::size_t at = first + static_cast<std::size_t>(random_() % (band_end - first));
    std::size_t best = first;
    double best_key = -std::numeric_limits<double>::infinity();
    int sampled = 0;
    // Goes once round the range from the random start, wrapping to the first entry. scanned counts
    // positions passed, not entries found, so no entry is weighed twice even when fewer than ten
    // are left.
    for (std::size_t scanned = 0; scanned < end - first && sampled < sample_size;) {
        if (at >= end) at = first;
        const Block bits = dom[at / block_bits] >> (at % block_bits);
        if (bits == 0) {
            // Nothing is left in this block from here on, so go to the start of the next: at 70,
            // 70 % 64 is 6 and the skip of 58 leads to 128.
            const std::size_t skip = block_bits - at % block_bits;
            at += skip;
            scanned += skip;
            continue;
        }
        const std::size_t step = ctz(bits);
        at += step;
        scanned += step + 1;
        if (at >= end) continue;
        // Ten points of score weigh as much as 1 in the log, or about 2.7 times the options. The
        // random part stays below 0.001 and only parts near ties. If every candidate is hopeless,
        // the key never rises above minus infinity and the first entry is returned, to be refuted
        // by propagation.
        const double key = options_left(v, at) + score_weight * scores[at] + static_cast<double>(random_() % 1000) * 1e-6;
        if (key > best_key) {
            best_key = key;
            best = at;
        }
        ++sampled;
        ++at;
    }
    return best;
}

bool Search::should_stop() {
    // The stop flag is read at every call, the clock only when the node count is a multiple of 64.
    // The flags set here stay set and make each search above return in turn.
    if (options_.stop && options_.stop->load(std::memory_order_relaxed)) return stopped_ = true;
    if ((nodes_ & 63) != 0) return false;
    const auto now = std::chrono::steady_clock::now();
    // A time limit of 0 or less means none.
    if (options_.time_limit > 0 && std::chrono::duration<double>(now - start_).count() >= options_.time_limit)
        return timed_out_ = true;
    report_progress(false);
    return false;
}

void Search::report_progress(bool force) {
    if (!options_.progress) return;
    const auto now = std::chrono::steady_clock::now();
    // Reports come at least 100 ms apart unless forced, as the last one is.
    if (!force && now - last_report_ < std::chrono::milliseconds(100)) return;
    last_report_ = now;
    options_.progress({fixed_lights_ + filled_, static_cast<int>(problem_.lights.size()), fixed_lights_ + best_,
                       std::chrono::duration<double>(now - start_).count()});
}

// Tries entries for one var until one leads to a fill or none is left. True leaves all levels
// open, so that run can read the assignments; false leaves the caller's level for the caller to
// pop. Each call assigns one var more, so the depth is at most the number of vars.
bool Search::search() {
    const int v = choose_var();
    if (v < 0) return true;
    for (;;) {
        if (should_stop()) return false;
        const std::size_t entry = choose_entry(v);
        ++nodes_;
        push_level();
        const bool consistent = assign(v, entry) && propagate();
        if (consistent && search()) return true;
        pop_level();
        // Checked only after pop_level, so that every level opened here is closed even when the
        // search is cut short.
        if (stopped_ || timed_out_ || hit_limit_) return false;
        // Only choices refuted at once by assign or propagate count towards the limit; a failure
        // deeper down has been counted there already.
        if (!consistent && limited_ && ++failures_ > failure_limit_) {
            hit_limit_ = true;
            return false;
        }
        // The entry is refuted under the choices made so far, so it is removed in the enclosing
        // level and comes back when that level is undone. If this empties a domain, the enclosing
        // choice has failed too. Otherwise the var still has an entry, as choose_entry requires.
        if (!remove_entry(v, entry) || !propagate()) return false;
    }
}

FillResult Search::run() {
    FillResult result;
    start_ = last_report_ = std::chrono::steady_clock::now();
    if (!set_up(result)) {
        result.outcome = Outcome::no_fill;
        return result;
    }
    failure_limit_ = first_failure_limit;
    for (;;) {
        limited_ = true;
        hit_limit_ = false;
        failures_ = 0;
        // This level holds the removals search makes at its top, so that an attempt cut off by the
        // limit leaves the domains as set_up made them.
        push_level();
        const bool found = search();
        if (found) break;
        pop_level();
        if (stopped_ || timed_out_) {
            result.outcome = stopped_ ? Outcome::stopped : Outcome::timed_out;
            result.progress = {fixed_lights_ + filled_, static_cast<int>(problem_.lights.size()), fixed_lights_ + best_,
                               std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count()};
            result.nodes = nodes_;
            return result;
        }
        // The attempt ended without reaching its limit, so every choice was refuted, which proves
        // that there is no fill.
        if (!hit_limit_) {
            result.outcome = Outcome::no_fill;
            result.reason = NoFillReason::search;
            result.nodes = nodes_;
            return result;
        }
        ++result.restarts;
        failure_limit_ = static_cast<std::size_t>(static_cast<double>(failure_limit_) * failure_limit_growth) + 1;
    }
    result.outcome = Outcome::filled;
    // Starting from the input keeps its blocks and fixed letters. Crossing lights write the same
    // letter to their shared cell, as propagation left them in agreement. With no open light the
    // cells come back unchanged.
    result.cells = problem_.cells;
    for (std::size_t v = 0; v < vars_.size(); ++v) {
        const Var& var = vars_[v];
        const auto entry = static_cast<std::size_t>(assigned_[v]);
        for (int p = 0; p < var.length; ++p) result.cells[static_cast<std::size_t>(var.cells[p])] = var.entries->letter(entry, p);
    }
    result.nodes = nodes_;
    report_progress(true);
    result.progress = {static_cast<int>(problem_.lights.size()), static_cast<int>(problem_.lights.size()),
                       static_cast<int>(problem_.lights.size()),
                       std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count()};
    return result;
}

}  // namespace fill
