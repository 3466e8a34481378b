/*
 * Collects the options and steps registered with the book, reads a command line against them, and
 * gives the steps the means to play frames and look up what was asked. Everything has to be
 * registered before parsing, because an argument is accepted only if its name is already in the
 * option list. Parsing stores values as checked text, and the lookups convert them later on the
 * strength of that check. The help is built from the same list, so it follows what was registered.
 */
#include "Shots.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <utility>

namespace {
std::string Join(const std::vector<std::string>& parts, const std::string& between) {
    std::string joined;
    for (const auto& part : parts) joined += (joined.empty() ? "" : between) + part;
    return joined;
}

// What follows the option's name in the usage: "N", "farm|fishing", "PATH..." or nothing for a switch.
std::string Argument(const ShotOption& option) {
    const std::string argument = option.takes == Takes::Word      ? Join(option.words, "|")
                                 : option.takes == Takes::Nothing ? ""
                                                                  : option.argument;
    return (argument.empty() ? "" : " " + argument) + (option.repeats ? "..." : "");
}

std::string HelpLine(const ShotOption& option) {
    std::string line = "  " + option.name + Argument(option);
    // Help texts line up at column 30; a longer name and argument still gets two spaces before its
    // help.
    line.resize(std::max<size_t>(line.size() + 2, 30), ' ');
    line += option.help;
    if (!option.scenes.empty()) line += " (--scene " + Join(option.scenes, "|") + ")";
    return line;
}

bool Holds(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

void AddNew(std::vector<std::string>& list, const std::vector<std::string>& more) {
    for (const auto& value : more)
        if (!Holds(list, value)) list.push_back(value);
}
}  // namespace

std::string ShotArguments::Text(const std::string& option) const {
    const auto given = values.find(option);
    // The list behind a stored name has at least one value, since Parse pushes one even for a
    // switch, so back() has something to return.
    return given == values.end() ? "" : given->second.back();
}

std::optional<int> ShotArguments::Number(const std::string& option) const {
    if (!Has(option)) return std::nullopt;
    return std::stoi(Text(option));  // checked when the command line was read
}

std::vector<std::string> ShotArguments::All(const std::string& option) const {
    const auto given = values.find(option);
    return given == values.end() ? std::vector<std::string>{} : given->second;
}

void Shot::Play(double seconds) const {
    // The small tolerance keeps rounding in the summed time from adding a frame: 3.0 / 60.0 plays
    // three. A part of a frame counts as a whole one, so 0.02 s plays two, and 0 plays none.
    for (double t = 0.0; t < seconds - 1e-9; t += 1.0 / 60.0) {
        clock.Advance(1.0 / 60.0);
        engine.Frame();
    }
}

CoreSession& Shot::core() const {
    CoreSession* session = scenes.core();
    if (!session) throw std::runtime_error("scene " + args.scene + " has no game core");
    return *session;
}

void ShotBook::AddScene(const std::string& name, SceneKind kind, const std::string& help) {
    kinds[name] = kind;
    // Each scene is one more word of a single --scene option, which AddOption merges, so Parse
    // checks scene names like any other word.
    AddOption({"--scene", Takes::Word, "", help, {}, {name}});
}

void ShotBook::AddOption(const ShotOption& option) {
    Entry* entry = Find(option.name);
    if (!entry) {
        options.push_back({option, {}});
        // The new entry is looked up again because push_back may move the vector's storage; for
        // the same reason, a pointer from Find must not be kept across AddOption.
        entry = &options.back();
    } else {
        ShotOption& known = entry->option;
        if (known.takes != option.takes) throw std::logic_error(option.name + " takes two kinds of value");
        // An option for every scene stays so; otherwise it works in the scenes of every room that added it.
        if (known.scenes.empty() || option.scenes.empty()) known.scenes.clear();
        else AddNew(known.scenes, option.scenes);
        AddNew(known.words, option.words);
    }
    // The line is made from the option as passed in, not the merged one, so it names only the
    // scenes given in this call.
    entry->helps.push_back(HelpLine(option));
}

void ShotBook::AddStep(ShotMoment moment, Step step) { steps.emplace_back(moment, std::move(step)); }

ShotBook::Entry* ShotBook::Find(const std::string& name) {
    // as_const selects the const overload; without it this function would call itself endlessly.
    return const_cast<Entry*>(std::as_const(*this).Find(name));
}

const ShotBook::Entry* ShotBook::Find(const std::string& name) const {
    const auto entry = std::find_if(options.begin(), options.end(), [&](const Entry& e) { return e.option.name == name; });
    return entry == options.end() ? nullptr : &*entry;
}

ShotArguments ShotBook::Parse(int argc, char** argv) const {
    ShotArguments args;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        const Entry* entry = Find(name);
        // Usage never returns, so entry is not null below.
        if (!entry) Usage("unknown argument " + name);
        const ShotOption& option = entry->option;
        std::string value;
        if (option.takes != Takes::Nothing) {
            if (i + 1 >= argc) Usage("missing value after " + name);
            value = argv[++i];
        }
        if (option.takes == Takes::Number) {
            char* end = nullptr;
            const long number = std::strtol(value.c_str(), &end, 10);
            // The empty test is needed because strtol stops at the terminator there too. "12x"
            // fails on the leftover x, and an overflowing number comes back as the largest or
            // smallest long, which the range rejects.
            if (value.empty() || *end != '\0' || number < 0 || number > 1000)
                Usage("not a whole number from 0 to 1000: " + value);
        }
        if (option.takes == Takes::Word && !Holds(option.words, value))
            Usage(name + " takes " + Join(option.words, ", ") + ", not " + value);
        args.values[name].push_back(value);
    }
    if (args.Has("--scene")) args.scene = args.Text("--scene");
    // Checked after the loop, so an option may come before the --scene it depends on.
    Check(args);
    return args;
}

void ShotBook::Check(const ShotArguments& args) const {
    for (const Entry& entry : options) {
        const ShotOption& option = entry.option;
        if (args.Has(option.name) && !option.scenes.empty() && !Holds(option.scenes, args.scene))
            Usage(option.name + " needs --scene " + Join(option.scenes, " or "));
    }
}

std::string ShotBook::UsageText() const {
    std::string text = "usage: scene-shot", line;
    for (const Entry& entry : options) {
        const std::string part = " [" + entry.option.name + Argument(entry.option) + "]";
        // The length covers only the option parts, not the opening words or the indent.
        if (line.size() + part.size() > 100) {
            text += line + "\n          ";
            line.clear();
        }
        line += part;
    }
    text += line + "\n";
    for (const Entry& entry : options) text += Join(entry.helps, "\n") + "\n";
    return text;
}

void ShotBook::Usage(const std::string& why) const {
    std::fprintf(stderr, "scene-shot: %s\n%s", why.c_str(), UsageText().c_str());
    std::exit(2);
}

void ShotBook::Run(ShotMoment moment, Shot& shot) const {
    for (const auto& [when, step] : steps)
        if (when == moment) step(shot);
}
