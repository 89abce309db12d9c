/*
 * Checks how Printer gathers text into one job, breaks lines at 80 columns and hands the job to
 * the simulated platform on flush.
 */
#include <gtest/gtest.h>

#include "console/host/HostTestSupport.h"
#include "console/host/Printer.h"
#include "support/SimPlatform.h"

namespace {

TEST(HostPrinter, FitRuleAndLineEnds) {
    SimPlatform sim;
    Printer printer(sim);
    const std::string a(78, 'a'), b(78, 'b');
    printer.text(a, false);
    printer.text(b, false);
    printer.text("c", false);
    // b did not fit behind the 78 characters of a and began a new line; with "c" that line holds
    // 79.
    EXPECT_EQ(printer.column(), 79);
    printer.text("d", false);
    // "d" filled column 80 exactly, so "e" is the first to need another line.
    printer.text("e", false);
    printer.text("\f", true);
    printer.text("", true);
    EXPECT_EQ(printer.column(), 0);
    EXPECT_TRUE(sim.printJobs.empty());
    printer.flush();
    ASSERT_EQ(sim.printJobs.size(), 1u);
    EXPECT_EQ(sim.printJobs[0], a + "\r\n" + b + "cd\r\ne\f\r\n\r\n");
    // With no text since the last flush, no empty job may be sent.
    printer.flush();
    EXPECT_EQ(sim.printJobs.size(), 1u);
}

TEST(HostPrinter, StatusIsAskedBeforeTheFirstCharacterOfAJob) {
    SimPlatform sim;
    Printer printer(sim);
    sim.printerFailure = ErrorCode::deviceUnavailable;
    EXPECT_EQ(errorCodeOf([&] { printer.text("x", false); }), ErrorCode::deviceUnavailable);
    sim.printerFailure = 0;
    printer.text("y", false);
    // Asked once a job: a failure now shows when the job is handed over.
    sim.printerFailure = ErrorCode::deviceTimeout;
    printer.text("z", false);
    EXPECT_EQ(errorCodeOf([&] { printer.flush(); }), ErrorCode::deviceTimeout);
    EXPECT_EQ(printer.column(), 0);
    sim.printerFailure = 0;
    printer.text("next", true);
    printer.flush();
    // The failed flush discarded "yz", and the refused "x" was never kept, so neither leaks into
    // this job.
    EXPECT_EQ(sim.printJobs, std::vector<std::string>{"next\r\n"});
}

}  // namespace
