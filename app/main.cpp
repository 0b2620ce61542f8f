// The headless game: runs the main job and prints what the player sees.

#include <CLI/CLI.hpp>

#include <iostream>

#include "app/main_job.h"

int main(int argc, char** argv) {
    CLI::App cli{"ZELMO, headless: boots a device to the menu and plays on, printing what the player sees."};
    MainJobOptions options;
    std::vector<std::string> presses;
    bool noAuto = false;
    cli.add_option("--profile", options.profileDir, "Profile directory (kept between runs); default: a fresh one");
    cli.add_option("--seconds", options.seconds, "Simulated seconds to run")->check(CLI::PositiveNumber);
    cli.add_option("--press", presses, "Dialog button to press, by its label; repeat for several, in order");
    cli.add_flag("--no-auto", noAuto, "Do not press the first button of a dialog left waiting");
    cli.add_option("--back-at", options.player.backAt, "Press the back key at this many seconds");
    cli.add_flag("--accept-terms", options.acceptTerms, "Store the terms as accepted before starting");
    cli.add_option("--seed", options.seed, "Random seed of the device");
    CLI11_PARSE(cli, argc, argv);
    options.player.presses.assign(presses.begin(), presses.end());
    options.player.autoPress = !noAuto;
    return RunMainJob(options, std::cout);
}
