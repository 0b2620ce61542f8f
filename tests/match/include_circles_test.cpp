// The files of match/ include one another in one direction only, so the match reads from the bottom up: a
// class's header and source file together never reach, through the other files' includes, back to itself.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

// A file's stem (its header and source file as one) → the stems of the match files they include.
using IncludeGraph = std::map<std::string, std::set<std::string>>;

IncludeGraph ReadIncludes(const std::filesystem::path& folder) {
    static const std::regex include(R"(^\s*#\s*include\s+"match/([^"]+)\.h")");
    IncludeGraph graph;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::filesystem::path& file = entry.path();
        if (file.extension() != ".h" && file.extension() != ".cpp") continue;
        const std::string stem = file.stem().string();
        graph[stem];
        std::ifstream in(file);
        std::smatch match;
        for (std::string line; std::getline(in, line);) {
            if (std::regex_search(line, match, include) && match[1] != stem) graph[stem].insert(match[1]);
        }
    }
    return graph;
}

// One circle of the graph as "a -> b -> a", the first a depth-first walk in name order meets; empty
// without one.
std::string FindCircle(const IncludeGraph& graph) {
    enum class Mark { Unseen, OnPath, Done };
    std::map<std::string, Mark> marks;
    std::vector<std::string> path;
    std::string circle;
    auto walk = [&](auto& self, const std::string& node) -> bool {
        marks[node] = Mark::OnPath;
        path.push_back(node);
        auto edges = graph.find(node);
        if (edges != graph.end()) {
            for (const std::string& next : edges->second) {
                if (marks[next] == Mark::OnPath) {
                    auto from = std::find(path.begin(), path.end(), next);
                    for (auto it = from; it != path.end(); ++it) circle += *it + " -> ";
                    circle += next;
                    return true;
                }
                if (marks[next] == Mark::Unseen && self(self, next)) return true;
            }
        }
        path.pop_back();
        marks[node] = Mark::Done;
        return false;
    };
    for (const auto& [node, edges] : graph) {
        if (marks[node] == Mark::Unseen && walk(walk, node)) return circle;
    }
    return "";
}

TEST(IncludeCircles, TheSearchNamesTheFirstCircleAndNoneInATree) {
    struct Case {
        const char* name;
        IncludeGraph graph;
        std::string circle;
    };
    const std::vector<Case> cases = {
        {"a chain with a shared bottom", {{"a", {"b", "c"}}, {"b", {"c"}}, {"c", {}}}, ""},
        {"two files in a circle", {{"a", {"b"}}, {"b", {"a"}}}, "a -> b -> a"},
        {"a circle below a file outside it",
         {{"a", {"b"}}, {"b", {"c"}}, {"c", {"d"}}, {"d", {"b"}}},
         "b -> c -> d -> b"},
        {"a circle reached only through a later name",
         {{"a", {}}, {"m", {"z"}}, {"z", {"m"}}},
         "m -> z -> m"},
    };
    for (const Case& c : cases) EXPECT_EQ(FindCircle(c.graph), c.circle) << c.name;
}

TEST(IncludeCircles, MatchFilesIncludeOneAnotherInOneDirection) {
    const IncludeGraph graph = ReadIncludes(MATCH_SOURCE_DIR);
    const bool anyInclude =
        std::any_of(graph.begin(), graph.end(), [](const auto& node) { return !node.second.empty(); });
    ASSERT_TRUE(anyInclude) << "read no match/ includes from " << MATCH_SOURCE_DIR;
    EXPECT_EQ(FindCircle(graph), "") << "match/ files include one another in a circle";
}

}  // namespace
