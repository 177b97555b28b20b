// Round trip over the real puzzles of the corpus: each data file is exported
// to a matrix file and a clue file (by GRD /EXPORT, and by the layout of the
// export written out here), GRDCNV reads them back, and every clue must come
// back with its direction and position, except where the search's rules
// cannot place it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int export_width = 36, export_height = 22;

struct Entry {
    int direction = 0;  // 0 across, 1 down
    std::string text, solution;
    int column = 0, row = 0;  // 1-based as in the file; 0 no position
    bool operator==(const Entry&) const = default;
};

struct DataFile {
    int width = 0, height = 0;
    std::string title;
    std::vector<Entry> clues;
};

std::string read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> lines_of(const std::string& bytes) {
    std::vector<std::string> lines;
    std::istringstream in(bytes);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

// The fields of a data file line: quoted strings without their quotes.
std::vector<std::string> fields_of(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t at = 0;
    while (at <= line.size()) {
        std::size_t end;
        if (at < line.size() && line[at] == '"') {
            end = line.find('"', at + 1);
            fields.push_back(line.substr(at + 1, end - at - 1));
            end = line.find(',', end);
        } else {
            end = line.find(',', at);
            fields.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
        }
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return fields;
}

std::optional<DataFile> parse_data_file(const fs::path& path) {
    auto lines = lines_of(read_bytes(path));
    if (lines.size() < 2) return std::nullopt;
    DataFile data;
    auto size = fields_of(lines[0]);
    data.width = std::stoi(size.at(0));
    data.height = std::stoi(size.at(1));
    data.title = fields_of(lines[1]).at(0);
    for (std::size_t i = 2; i < lines.size(); ++i) {
        auto f = fields_of(lines[i]);
        if (f.size() < 6) return std::nullopt;
        Entry e;
        std::string direction = f[0];
        for (char& c : direction) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        e.direction = direction == "DOWN" ? 1 : 0;
        e.text = f[1];
        e.solution = f[2];
        e.column = std::stoi(f[3]);
        e.row = std::stoi(f[4]);
        data.clues.push_back(e);
    }
    return data;
}

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// What the generator does before it exports: solutions normalised, clues in
// order of their start cells, across before down.
void normalise_and_sort(DataFile& data) {
    for (auto& e : data.clues) {
        for (char& c : e.solution) {
            if (c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r') c = ' ';
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    std::stable_sort(data.clues.begin(), data.clues.end(), [&](const Entry& a, const Entry& b) {
        int cell_a = a.column - 1 + (a.row - 1) * data.width, cell_b = b.column - 1 + (b.row - 1) * data.width;
        return cell_a != cell_b ? cell_a < cell_b : a.direction < b.direction;
    });
}

// The grid the generator builds: the letters of each solution from its start.
std::vector<std::string> grid_of(const DataFile& data) {
    std::vector<std::string> grid(static_cast<std::size_t>(data.height), std::string(data.width, ' '));
    for (const auto& e : data.clues) {
        int c = e.column - 1, r = e.row - 1;
        for (char letter : e.solution) {
            if (!is_letter(letter)) continue;
            if (r < data.height && c < data.width) grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = letter;
            (e.direction == 0 ? c : r) += 1;
        }
    }
    return grid;
}

// The export's two files, as the generator writes them.
void write_export(const DataFile& data, const std::vector<std::string>& grid, const fs::path& base) {
    std::ofstream puz(base.string() + ".PUZ", std::ios::binary);
    for (int r = 0; r < export_height; ++r) {
        std::string line(export_width, ' ');
        for (int c = 0; c < export_width && r < data.height && c < data.width; ++c)
            line[static_cast<std::size_t>(c)] = grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
        puz << '"' << line << "\"\r\n";
    }
    std::ofstream clu(base.string() + ".CLU", std::ios::binary);
    clu << '"' << data.title << "\"," << data.clues.size() << "\r\n";
    for (const auto& e : data.clues) clu << '"' << e.solution << "\",\"" << e.text << "\"\r\n";
}

// What the search must give each clue, worked out from the matrix as the
// converter sees it (rows without a letter dropped), and why it differs from
// the original where it does.
struct Expectation {
    Entry entry;
    std::string rule;  // empty: the original direction and position
};

std::vector<Expectation> expectations(const DataFile& original, const std::vector<std::string>& grid) {
    // Rows holding no letter are not rows for the reader: the rows below move up.
    std::vector<int> new_row(grid.size(), -1);
    int rows = 0;
    for (std::size_t r = 0; r < grid.size(); ++r)
        if (grid[r].find_first_not_of(' ') != std::string::npos) new_row[r] = rows++;
    // Every whole run of letters, across then down, in the search's order.
    std::map<std::string, std::vector<Entry>> runs;
    auto add_run = [&](const std::string& word, int direction, int c, int r) {
        if (word.size() >= 2) runs[word].push_back(Entry{direction, "", word, c + 1, new_row[static_cast<std::size_t>(r)] + 1});
    };
    const int w = original.width, h = original.height;
    auto at = [&](int c, int r) { return grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]; };
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w;) {
            int e = c;
            while (e < w && is_letter(at(e, r))) ++e;
            add_run(std::string(&grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)], static_cast<std::size_t>(e - c)), 0, c, r);
            c = e + 1;
        }
    for (int c = 0; c < w; ++c)
        for (int r = 0; r < h;) {
            std::string word;
            int e = r;
            while (e < h && is_letter(at(c, e))) word += at(c, e++);
            add_run(word, 1, c, r);
            r = e + 1;
        }
    std::vector<Expectation> result;
    std::map<std::string, int> seen;
    for (const auto& e : original.clues) {
        Expectation x{e, ""};
        x.entry.row = e.row >= 1 && e.row <= h ? new_row[static_cast<std::size_t>(e.row - 1)] + 1 : e.row;
        if (x.entry.row != e.row) x.rule = "rows without a letter are dropped";
        auto unplaced = [&](const char* rule) {
            x.entry.direction = 0;
            x.entry.column = x.entry.row = 0;
            x.rule = rule;
        };
        const auto& found = runs[e.solution];
        if (seen[e.solution]++ > 0) unplaced("only the first of equal solutions is placed");
        else if (found.empty()) unplaced("the solution is no whole run of the matrix");
        else if (found.size() > 1) {
            x.entry.direction = found.back().direction;
            x.entry.column = found.back().column;
            x.entry.row = found.back().row;
            x.rule = "the last of several occurrences wins";
        }
        result.push_back(x);
    }
    return result;
}

int run(const std::string& command) { return std::system(command.c_str()); }

std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

class RoundTrip : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::is_directory(GRIDSMITH_CORPUS)) GTEST_SKIP() << "no corpus at " << GRIDSMITH_CORPUS;
        for (const auto& entry : fs::directory_iterator(GRIDSMITH_CORPUS))
            if (entry.path().extension() == ".GRD") puzzles.push_back(entry.path());
        std::sort(puzzles.begin(), puzzles.end());
        scratch = fs::temp_directory_path() / ("grdcnv_round_trip_" + std::to_string(::getpid()));
        fs::create_directories(scratch);
    }
    void TearDown() override { fs::remove_all(scratch); }

    // Converts scratch/OUT.PUZ and OUT.CLU and checks the result against the
    // original; counts the clues each rule explains.
    void convert_and_check(const DataFile& original, const std::vector<std::string>& grid, const std::string& name) {
        fs::remove(scratch / "OUT.GRD");
        ASSERT_EQ(run("cd " + quoted(scratch) + " && " + quoted(GRDCNV_PROGRAM) + " OUT </dev/null >out.txt 2>err.txt"), 0)
            << name << ": " << read_bytes(scratch / "err.txt");
        auto converted = parse_data_file(scratch / "OUT.GRD");
        ASSERT_TRUE(converted) << name;
        ASSERT_EQ(converted->clues.size(), original.clues.size()) << name;
        EXPECT_EQ(converted->title, original.title) << name;
        auto expected = expectations(original, grid);
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const Entry& got = converted->clues[i];
            EXPECT_EQ(got.solution, original.clues[i].solution) << name << " clue " << i;
            EXPECT_EQ(got.text, original.clues[i].text) << name << " clue " << i;
            EXPECT_EQ(got, expected[i].entry) << name << " clue " << i << " " << got.solution << " rule: "
                                              << (expected[i].rule.empty() ? "none" : expected[i].rule);
            if (!expected[i].rule.empty()) ++rule_counts[expected[i].rule];
        }
    }

    std::optional<std::pair<DataFile, std::vector<std::string>>> load(const fs::path& path) {
        auto data = parse_data_file(path);
        if (!data || data->width > export_width || data->height > export_height) return std::nullopt;
        normalise_and_sort(*data);
        auto grid = grid_of(*data);
        check_against_solved_grid(path, grid);
        return std::pair{*data, grid};
    }

    // The solved grid beside the data file ('.' a black square) must show the
    // letters the clues put in the grid, or the comparison means nothing.
    static void check_against_solved_grid(fs::path path, const std::vector<std::string>& grid) {
        path.replace_extension(".SOL");
        if (!fs::exists(path)) return;
        auto rows = lines_of(read_bytes(path));
        ASSERT_EQ(rows.size(), grid.size()) << path;
        for (std::size_t r = 0; r < grid.size(); ++r) {
            std::string expected = rows[r];
            for (char& c : expected) c = c == '.' ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            EXPECT_EQ(grid[r], expected) << path << " row " << r;
        }
    }

    // GRD /EXPORT of a copy of the data file, its files renamed OUT.PUZ and
    // OUT.CLU; false (a failure recorded) when GRD wrote no matrix file.
    bool export_with_generator(const fs::path& path) {
        for (const char* ext : {".PUZ", ".CLU"}) fs::remove(scratch / (std::string("SRC") + ext));
        if (path != scratch / "SRC.GRD") fs::copy_file(path, scratch / "SRC.GRD", fs::copy_options::overwrite_existing);
        fs::copy_file(GRIDSMITH_SETUP, scratch / "GRD.GSU", fs::copy_options::overwrite_existing);
        run("cd " + quoted(scratch) + " && " + quoted(GRD_PROGRAM) + " /EXPORT SRC </dev/null >gen.txt 2>&1");
        if (!fs::exists(scratch / "SRC.PUZ") || !fs::exists(scratch / "SRC.CLU")) {
            ADD_FAILURE() << path.filename() << ": GRD /EXPORT failed: " << read_bytes(scratch / "gen.txt");
            return false;
        }
        fs::rename(scratch / "SRC.PUZ", scratch / "OUT.PUZ");
        fs::rename(scratch / "SRC.CLU", scratch / "OUT.CLU");
        return true;
    }

    void report_rules() {
        for (const auto& [rule, count] : rule_counts) std::cout << "  " << count << " clue(s): " << rule << "\n";
    }

    std::vector<fs::path> puzzles;
    fs::path scratch;
    std::map<std::string, int> rule_counts;
};

TEST_F(RoundTrip, ExportLayoutThenConverter) {
    int checked = 0;
    for (const auto& path : puzzles) {
        auto loaded = load(path);
        if (!loaded) continue;
        write_export(loaded->first, loaded->second, scratch / "OUT");
        convert_and_check(loaded->first, loaded->second, path.filename().string());
        ++checked;
    }
    std::cout << checked << " puzzles converted back\n";
    report_rules();
    EXPECT_GT(checked, 0);
}

TEST_F(RoundTrip, GeneratorExportThenConverter) {
    int checked = 0;
    for (const auto& path : puzzles) {
        auto loaded = load(path);
        if (!loaded) continue;
        if (!export_with_generator(path)) continue;
        // The hand-made files of the other test must be the export's, byte for byte.
        write_export(loaded->first, loaded->second, scratch / "LAYOUT");
        for (const char* ext : {".PUZ", ".CLU"})
            EXPECT_EQ(read_bytes(scratch / (std::string("OUT") + ext)), read_bytes(scratch / (std::string("LAYOUT") + ext)))
                << path.filename() << " " << ext;
        convert_and_check(loaded->first, loaded->second, path.filename().string());
        ++checked;
    }
    std::cout << checked << " puzzles exported by GRD and converted back\n";
    report_rules();
    EXPECT_GT(checked, 0);
}

// A puzzle made so that every rule of the search shows: a solution in two
// places, the second clue with it, a solution of two words, and rows without
// a letter above a word.
TEST_F(RoundTrip, ThePuzzleTheRulesTouch) {
    std::ofstream(scratch / "RULES.GRD", std::ios::binary)
        << "8,5\r\n\"Rules\",\"\"\r\n"
           "ACROSS,\"Age\",\"ERA\",1,1,1\r\n"
           "ACROSS,\"Epoch\",\"ERA\",6,1,2\r\n"
           "ACROSS,\"Dessert\",\"ice cream\",1,3,3\r\n"
           "ACROSS,\"Pet\",\"CAT\",1,5,4\r\n";
    auto loaded = load(scratch / "RULES.GRD");
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(export_with_generator(scratch / "RULES.GRD"));
    convert_and_check(loaded->first, loaded->second, "RULES.GRD");
    report_rules();
    EXPECT_EQ(rule_counts, (std::map<std::string, int>{
                               {"the last of several occurrences wins", 1},
                               {"only the first of equal solutions is placed", 1},
                               {"the solution is no whole run of the matrix", 1},
                               {"rows without a letter are dropped", 1},
                           }));
}

}  // namespace
