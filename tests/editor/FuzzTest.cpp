// Random key presses against the whole editor on the simulated platform, for
// a bounded time per seed (BANNERIX_FUZZ_SECONDS, 2 s by default; seeds move
// on by BANNERIX_FUZZ_SEED for other key streams). After
// every key and every frame the screen model must be one the terminal can
// show, no failure that only the editor's own wrong call causes may reach the
// error trap, and a run may end only by running out of keys or with exit
// status 0.

#include <gtest/gtest.h>

#include <algorithm>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "console/Console.h"
#include "console/ErrorCode.h"
#include "console/keyboard/KeyInput.h"
#include "console/screen/Cp437.h"
#include "editor/Program.h"
#include "support/FuzzFiles.h"
#include "support/OwnFault.h"
#include "support/ScratchDir.h"
#include "support/SimPlatform.h"
#include "support/TestHelpers.h"

namespace {

using RealClock = std::chrono::steady_clock;
using namespace std::chrono_literals;

std::chrono::duration<double> fuzzTime() {
    const char* text = std::getenv("BANNERIX_FUZZ_SECONDS");
    double seconds = text != nullptr ? std::atof(text) : 0.0;
    return std::chrono::duration<double>(seconds > 0 ? seconds : 2.0);
}

// Every key a user can press, weighted so that a run gets into the commands
// and stays there a while: the keys that leave the program are rare.
unsigned seedOffset() {
    const char* text = std::getenv("BANNERIX_FUZZ_SEED");
    return text != nullptr ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : 0u;
}

class RandomKeys {
public:
    explicit RandomKeys(unsigned seed) : rng_(seed) {}

    std::string next() {
        int pick = below(1000);
        if (pick < 420) return std::string(1, static_cast<char>(32 + below(95)));
        if (pick < 500) return std::string(1, static_cast<char>(128 + below(128)));
        if (pick < 600) return control();
        if (pick < 605) return std::string(1, Key::escape);
        if (pick < 800) return extended();
        return Key::function(1 + below(10));
    }

    // Most keys come at once; some after a pause long enough for a tone, a
    // curtain or a timed message to run out.
    SimPlatform::Nanos delay() {
        int pick = below(100);
        if (pick < 60) return SimPlatform::Nanos{0};
        if (pick < 90) return std::chrono::milliseconds(below(200));
        return std::chrono::milliseconds(200 + below(4000));
    }

    // Now and then a key comes in the middle of a step (a glyph, a scan).
    std::optional<long> afterOps() {
        if (below(100) >= 50) return std::nullopt;
        return 1 + below(3000);
    }

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

private:
    std::string control() {
        int code = 1 + below(31);
        if (code == Key::escape) code = Key::enter;
        return std::string(1, static_cast<char>(code));
    }

    std::string extended() {
        static constexpr int named[] = {Key::up,     Key::down,     Key::left,   Key::right,
                                        Key::home,   Key::end,      Key::pageUp, Key::pageDown,
                                        Key::insert, Key::del,      Key::ctrlLeft,
                                        Key::ctrlRight, Key::ctrlEnd, Key::f11,  Key::f12};
        if (below(4) == 0) return Key::extended(below(256));
        return Key::extended(named[below(static_cast<int>(std::size(named)))]);
    }

    std::mt19937 rng_;
};

// What is wrong with the model, or "" when the terminal can show it.
std::string cursorProblem(const TextScreen& s) {
    std::ostringstream out;
    if (s.width() != 40 && s.width() != 80) out << "width " << s.width() << "; ";
    if (s.row() < 1 || s.row() > TextScreen::rows) out << "cursor row " << s.row() << "; ";
    if (s.col() < 1 || s.col() > s.width() + 1) out << "cursor column " << s.col() << "; ";
    if (s.printTop() < 1 || s.printTop() > s.printBottom() || s.printBottom() > TextScreen::rows) {
        out << "print area " << s.printTop() << "-" << s.printBottom() << "; ";
    }
    if (s.foreground() < 0 || s.foreground() > 31 || s.background() < 0 || s.background() > 15) {
        out << "colours " << s.foreground() << " on " << s.background() << "; ";
    }
    return out.str();
}

std::string cellProblem(const TextScreen& s) {
    for (int row = 1; row <= TextScreen::rows; ++row) {
        for (int col = 1; col <= s.width(); ++col) {
            const Cell& c = s.cell(row, col);
            if (c.fg > 15 || c.bg > 7) {
                return "cell " + std::to_string(row) + "," + std::to_string(col) + " has colours " +
                       std::to_string(c.fg) + " on " + std::to_string(c.bg);
            }
        }
    }
    return {};
}

// The simulated platform fed with random keys until the time is up, checking
// the model at every read of the keyboard and every frame.
class FuzzPlatform : public SimPlatform {
public:
    FuzzPlatform(unsigned seed, RealClock::time_point until) : keys_(seed), until_(until) {
        interpreter = [](const std::vector<std::string>&) { return 0; };
        printerFailure = keys_.below(3) == 0 ? 68 : 0;
    }

    void watch(const TextScreen& model) { model_ = &model; }

    std::optional<std::string> readKey() override {
        check();
        topUp();
        auto key = midStep_ && --midStep_->ops <= 0 ? takeMidStep() : SimPlatform::readKey();
        if (key) remember(*key);
        return key;
    }

    // A key meant for the middle of a step that is still to come arrives at
    // the wait instead.
    void waitInput(std::optional<Nanos> deadline) override {
        check();
        topUp();
        if (midStep_) {
            midStep_->ops = 0;
            SimPlatform::waitInput(now());
            return;
        }
        SimPlatform::waitInput(deadline);
    }

    void present(const TextScreen& screen) override {
        SimPlatform::present(screen);
        note(cursorProblem(screen) + cellProblem(screen));
    }

    std::vector<std::string> problems;
    long delivered = 0;

    // The last keys delivered, as hexadecimal key texts, for a report.
    std::string recentKeys() const {
        std::ostringstream out;
        for (const auto& key : recent_) {
            for (unsigned char c : key) out << std::hex << static_cast<int>(c) << '.';
            out << ' ';
        }
        return out.str();
    }

private:
    void check() {
        if (model_ != nullptr) note(cursorProblem(*model_));
    }

    void note(const std::string& problem) {
        if (problem.empty() || problems.size() >= 5) return;
        problems.push_back(problem + " after keys " + recentKeys());
    }

    void topUp() {
        if (!scriptDone() || RealClock::now() >= until_) return;
        for (int i = 0; i < 16; ++i) key(keys_.next(), keys_.delay());
        if (auto ops = keys_.afterOps(); ops && !midStep_) midStep_ = MidStep{keys_.next(), *ops};
    }

    std::optional<std::string> takeMidStep() {
        std::string key = std::move(midStep_->key);
        midStep_.reset();
        return key;
    }

    void remember(const std::string& key) {
        ++delivered;
        recent_.push_back(key);
        if (recent_.size() > 24) recent_.pop_front();
    }

    struct MidStep {
        std::string key;
        long ops;  // reads of the keyboard before it comes
    };

    RandomKeys keys_;
    RealClock::time_point until_;
    std::optional<MidStep> midStep_;
    const TextScreen* model_ = nullptr;
    std::deque<std::string> recent_;
};

// The rows of the screen that hold something, for a report.
std::string screenText(const TextScreen& s) {
    std::string out;
    for (int row = 1; row <= TextScreen::rows; ++row) {
        std::string line;
        for (int col = 1; col <= s.width(); ++col) {
            Cp437::appendUtf8(line, Cp437::toUnicode(s.cell(row, col).code));
        }
        if (line.find_first_not_of(' ') != std::string::npos) {
            out += std::to_string(row) + "|" + line + "\n";
        }
    }
    return out + "cursor " + std::to_string(s.row()) + "," + std::to_string(s.col());
}

struct Session {
    std::optional<int> status;
    std::string escaped;  // what left the run other than its end or the script's
};

Session runSession(FuzzPlatform& sim) {
    Console con(sim);
    Program program(con);
    sim.watch(con.screen());
    program.watchErrorTrap([&](int code) {
        std::string fault = ownFault(code, program.state());
        if (!fault.empty()) throw OwnFaultReached{fault};
    });
    Session session;
    try {
        session.status = program.run();
    } catch (const ScriptEnded&) {
    } catch (const OwnFaultReached& fault) {
        session.escaped = "the error trap was reached with " + fault.what + ", on this screen:\n" +
                          screenText(con.screen());
    } catch (const Spinning&) {
        session.escaped = "the program ran on without waiting for a key, on this screen:\n" +
                          screenText(con.screen());
    } catch (const UnhandledError& e) {
        session.escaped = "error " + std::to_string(e.code) + " with no handler";
    } catch (const ServiceError& e) {
        session.escaped = "ServiceError " + std::to_string(e.code);
    } catch (const ResumeAt&) {
        session.escaped = "a ResumeAt outside the run loop";
    } catch (const std::exception& e) {
        session.escaped = std::string("exception: ") + e.what();
    }
    return session;
}

class EditorFuzz : public ::testing::TestWithParam<unsigned> {};

}  // namespace

TEST_P(EditorFuzz, RandomKeysKeepTheScreenConsistentAndEndOnlyWithStatusZero) {
    auto until = RealClock::now() + std::chrono::duration_cast<RealClock::duration>(fuzzTime());
    long keys = 0;
    int sessions = 0;
    for (unsigned n = 0; RealClock::now() < until; ++n) {
        ScratchDir dir;
        furnishFuzzSession(dir, n % 4 != 3);
        unsigned seed = GetParam() + seedOffset();
        FuzzPlatform sim(seed * 7919u + n, until);
        Session session = runSession(sim);
        keys += sim.delivered;
        ++sessions;
        SCOPED_TRACE("seed " + std::to_string(seed) + ", session " + std::to_string(n));
        ASSERT_EQ(session.escaped, "") << "after keys " << sim.recentKeys();
        if (session.status) {
            ASSERT_EQ(*session.status, 0) << "after keys " << sim.recentKeys();
        }
        for (const auto& problem : sim.problems) ADD_FAILURE() << problem;
        if (!sim.problems.empty()) return;
    }
    RecordProperty("keys", static_cast<int>(keys));
    RecordProperty("sessions", sessions);
    EXPECT_GT(keys, 100) << "the runs got almost no keys in";
}

INSTANTIATE_TEST_SUITE_P(Seeds, EditorFuzz, ::testing::Values(1u, 2u, 3u));

// Cases the random runs found, as fixed scripts.
namespace {

struct Finding {
    ScratchDir dir;
    SimPlatform sim;
    Console con{sim};
    Program program{con};

    explicit Finding(bool saved) {
        furnishFuzzSession(dir, saved);
        sim.interpreter = [](const std::vector<std::string>&) { return 0; };
        program.watchErrorTrap([this](int code) {
            std::string fault = ownFault(code, program.state());
            if (!fault.empty()) throw OwnFaultReached{fault};
        });
    }

    // Runs until the script is used up; "" or what went wrong.
    std::string run() {
        try {
            std::optional<int> status = program.run();
            return "the program ended with status " + std::to_string(*status);
        } catch (const ScriptEnded&) {
            return {};
        } catch (const OwnFaultReached& fault) {
            return "the error trap was reached with " + fault.what;
        } catch (const Spinning&) {
            return "the program ran on without waiting for a key, on this screen:\n" +
                   screenText(con.screen());
        }
    }

    std::string row(int n) const { return rowText(con.screen(), n, 1, con.screen().width()); }
};

// The pen row the save's scan has reached when F3 cuts it after `ops` reads.
int scanRowAfter(long ops) {
    Finding f(true);
    int reached = 0;
    f.sim.onReadKey = [&] { reached = std::max(reached, f.program.state().penRow); };
    f.sim.key(" ").fkey(2, 3s).keyAfterOps(Key::function(3), ops);
    f.run();
    return reached;
}

class AbandonedScan : public ::testing::TestWithParam<bool> {};

}  // namespace

// The save's scan moves the pen down the screen; F3 in the middle of it
// puts the pen back where the scan found it, and F3 again comes back to the
// main loop, which must go on editing however the start-up went.
TEST_P(AbandonedScan, SaveCutByF3ThenF3AgainGoesOnEditing) {
    long ops = 1000;
    while (scanRowAfter(ops) < 21 && ops < 100000) ops += 500;
    ASSERT_GE(scanRowAfter(ops), 21) << "F3 never reached the scan's lower rows";

    Finding f(GetParam());
    f.sim.key(" ").fkey(2, 3s).keyAfterOps(Key::function(3), ops);
    f.sim.fkey(3, 1s).key("A", 1s);
    ASSERT_EQ(f.run(), "");
    EXPECT_NE(f.row(23).find("\xDB\xDB\xDB   \xDB\xDB\xDB"), std::string::npos)
        << "the A is not on the band";
    EXPECT_EQ(f.program.state().penRow, 18);
}

INSTANTIATE_TEST_SUITE_P(FuzzFindings, AbandonedScan, ::testing::Values(true, false),
                         [](const auto& info) {
                             return std::string(info.param ? "AfterARestoredCapture"
                                                           : "WithoutACapture");
                         });

// F2 at a pause of the help viewer, whose print area is rows 2 to 24: the
// help screen becomes the capture and the save ends with its message.
TEST(FuzzFindings, SaveFromTheHelpViewer) {
    Finding f(true);
    f.sim.key(" ").fkey(6, 3s).fkey(2, 1s).key(" ", 1s);
    ASSERT_EQ(f.run(), "");
    EXPECT_EQ(f.row(24).substr(0, 18), "Enter to resume...");
    std::string capture = f.dir.read("TEMP.SCR");
    ASSERT_EQ(capture.size(), 1840u);
    EXPECT_EQ(capture.substr(34, 8), " [HELP] ");
}

// F2 during the save that a copy runs first: F2's save does not take the
// copy's return into the abandoned scan (whose channel it has closed), it
// ends with its own message.
TEST(FuzzFindings, F2DuringTheSaveOfACopy) {
    Finding f(true);
    f.sim.key(" ").fkey(7, 3s).keyAfterOps(Key::function(2), 1000);
    ASSERT_EQ(f.run(), "");
    EXPECT_EQ(f.row(24).substr(0, 18), "Enter to resume...");
    EXPECT_TRUE(f.sim.interpreterRuns.empty()) << "the copy was abandoned";
}

// F3 and F6 together at a page of the help viewer: F3 leaves the viewer for
// small-text mode, and F6 starts another viewer on the way there, before the
// drawing's print area is back; the new viewer draws its frame all the same.
TEST(FuzzFindings, F3AndF6TogetherInTheHelpViewer) {
    Finding f(true);
    f.sim.key(" ").fkey(6, 3s).fkey(3, 1s).fkey(6).key(" ");
    ASSERT_EQ(f.run(), "");
    EXPECT_EQ(f.row(1).substr(34, 8), " [HELP] ");
}

// A drawing whose first cell holds the end-of-file byte is saved as a
// capture that replays no line: the start-up goes on editing with the cursor
// where the clear put it, without a call for row 0.
TEST(FuzzFindings, CaptureThatStartsWithTheEndOfFileByte) {
    Finding f(true);
    f.sim.key(" ").fkey(3, 3s).key("\x0c").key("\x1a").fkey(2);
    f.sim.key(" ", 4s).key(" ", 1s).key("A", 3s);
    ASSERT_EQ(f.run(), "");
    EXPECT_EQ(f.dir.read("TEMP.SCR").front(), '\x1a');
    EXPECT_EQ(f.program.state().penCol, 11) << "the A is drawn";
}
