// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "texts/catalog.h"

namespace sevantik {

#ifndef SEVANTIK_VERSION
// Stands in when the build defines no version of its own, so versionText() then yields "sevantik
// unknown".
#define SEVANTIK_VERSION "unknown"
#endif

// The language list is fetched once and handed over twice because the text holds two %s, one in
// the windowed call and one in the headless call. A translation has to keep both places, and a new
// option has to be added here by hand, as nothing ties this text to parseCommandLine().
std::string usageText() {
    const std::string list = languageList();
    // TRANSLATORS: what --help prints. The options stay as they are; the
    // words in capitals name what follows them.
    return trTerminal("Aufruf: sevantik [--fullscreen] [--scale N] [--square-pixels] [--scaling whole|sharp] [--mute] [--no-mouse] [--seed N] [--language %s] [--new | --record DATEI | --resume DATEI]\n"
                      "        sevantik --host [ADRESSE] [--new] | --join ADRESSE [--fullscreen] [--scale N] [--square-pixels] [--scaling whole|sharp] [--mute]\n"
                      "        sevantik --headless --input DATEI [--seed N] [--no-mouse] [--language %s] [--screenshot BILD.png] [--state]\n"
                      "        sevantik --help | --version\n"
                      "\n"
                      "  --fullscreen     im Vollbild beginnen (Alt+Eingabe oder F11 schalten um)\n"
                      "  --scale N        ein Fenster von N Pixeln je Bildpunkt in der Breite, 1 bis 10 (sonst 3)\n"
                      "  --square-pixels  quadratische Pixel statt der Form der alten Bildschirme\n"
                      "  --scaling sharp  den Platz in dieser Form füllen, geglättet (whole: jeder Bildpunkt derselbe Block)\n"
                      "  --mute           ohne Töne\n"
                      "  --no-mouse       mit dem Tastaturzeiger spielen, wie ohne Maus\n"
                      "  --seed N         die Zufälle des Spiels aus dem Startwert N ziehen\n"
                      "  --language CODE  die Sprache der Texte (sonst folgt das Fenster den Einstellungen, ohne Fenster Deutsch)\n"
                      "  --new            ein neues Spiel; das unfertige bleibt als das vorige erhalten\n"
                      "  --record DATEI   das Spiel in DATEI aufzeichnen, einer neuen Datei (--headless --input spielt es wieder)\n"
                      "  --resume DATEI   die Aufzeichnung DATEI schnell nachspielen, dann weiterspielen und an sie anhängen\n"
                      "  --host [ADRESSE] einen Raum für Mitspieler an anderen Bildschirmen öffnen, auf dem Server unter ADRESSE\n"
                      "                   (http://HOST:PORT/) oder ohne sie auf einem eigenen im Netz, der den Raum aufhebt: ein\n"
                      "                   neuer Start geht mit ihm weiter, mit --new öffnet er einen neuen; gibt die Adresse zum Beitreten aus\n"
                      "  --join ADRESSE   in dem Raum unter ADRESSE (http://HOST:PORT/?room=RAUM) einen Platz nehmen\n"
                      "  --headless       ein Eingabeskript ohne Fenster spielen, auf einer gedachten Uhr\n",
                      {list, list});
}

// The order of the four variables is the order of preference that chooseLanguage() receives, the
// same that gettext programs follow: LANGUAGE first, LANG last.
std::string environmentLanguage() {
    const auto variable = [](const char* name) -> std::string_view {
        // getenv gives null for an unset variable, and a string_view must not be built from null,
        // so unset and empty both become an empty view. The views point into the environment
        // itself and are used up within this call.
        const char* value = std::getenv(name);
        return value != nullptr ? value : "";
    };
    return chooseLanguage({variable("LANGUAGE"), variable("LC_ALL"), variable("LC_MESSAGES"), variable("LANG")});
}

// Works on the raw words, because parseCommandLine() already builds its error texts through
// trTerminal(), and the language has to stand before that. It reports nothing itself: a code that
// setLanguage() turns down is passed over and the search goes on, and the environment decides when
// none is accepted.
void chooseTerminalLanguage(const std::vector<std::string>& args) {
    // Written as i + 1 < size so that a closing --language without a value is never read past, and
    // so that an empty list does not wrap round as size() - 1 would.
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == "--language" && setLanguage(args[i + 1])) return;
    }
    setLanguage(environmentLanguage());
}

// The std::string comes first because two string literals cannot be joined with +.
std::string versionText() { return std::string("sevantik ") + SEVANTIK_VERSION + "\n"; }

// Works in two passes: the loop reads the words one by one into Options, then the checks below it
// refuse combinations, which makes the order of the options on the command line irrelevant to
// them. A refusal returns nullopt with its reason in `error`; on success `error` is left as the
// caller passed it, so the caller should hand in an empty one. An option given twice keeps its
// last value.
std::optional<Options> parseCommandLine(const std::vector<std::string>& args, std::string& error) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // What a missing value is told, made whether it is missing or not.
        const auto value = [&](const std::string& missing) -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                error = missing;
                return std::nullopt;
            }
            // Moves the loop's own index, so the value is not read again as an option. The next
            // word is taken whatever it looks like: after --record, the word --mute is a file
            // name.
            return args[++i];
        };
        const auto file = [&] { return value(trTerminal("%s braucht einen Dateinamen", {arg})); };
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--input") {
            auto v = file();
            if (!v) return std::nullopt;
            options.input = *v;
        } else if (arg == "--seed") {
            auto v = value(trTerminal("%s braucht eine Zahl", {arg}));
            if (!v) return std::nullopt;
            std::uint64_t seed = 0;
            // from_chars skips no blanks, takes no plus sign and ignores the locale. It stops at
            // the first character that does not fit, hence the check of `end`: "7x" gives 7 with
            // `end` at the x and is refused. An empty word, a minus sign or a number beyond 64
            // bits sets `ec`.
            const auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), seed);
            if (ec != std::errc{} || end != v->data() + v->size()) {
                error = trTerminal("--seed braucht eine ganze Zahl, nicht \"%s\"", {*v});
                return std::nullopt;
            }
            options.seed = seed;
        } else if (arg == "--no-mouse") {
            options.noMouse = true;
        } else if (arg == "--language") {
            const std::string list = languageList();
            auto v = value(trTerminal("%s braucht eine Sprache: %s", {arg, list}));
            if (!v) return std::nullopt;
            // One language, or several most wanted first ("fr:it").
            if (!knownLanguages(*v)) {
                error = trTerminal("--language ist eine von %s, nicht \"%s\"", {list, *v});
                return std::nullopt;
            }
            options.language = *v;
        } else if (arg == "--screenshot") {
            auto v = file();
            if (!v) return std::nullopt;
            options.screenshot = *v;
        } else if (arg == "--state") {
            options.state = true;
        } else if (arg == "--square-pixels") {
            options.squarePixels = true;
        } else if (arg == "--scaling") {
            auto v = value(trTerminal("%s braucht whole oder sharp", {arg}));
            if (!v) return std::nullopt;
            if (*v != "whole" && *v != "sharp") {
                error = trTerminal("--scaling ist whole oder sharp, nicht \"%s\"", {*v});
                return std::nullopt;
            }
            // Assigned from the comparison rather than just set to true, so a later "--scaling
            // whole" takes back an earlier "sharp".
            options.sharpScaling = *v == "sharp";
        } else if (arg == "--fullscreen") {
            options.fullScreen = true;
        } else if (arg == "--mute") {
            options.mute = true;
        } else if (arg == "--scale") {
            auto v = value(trTerminal("%s braucht eine Zahl von 1 bis 10", {arg}));
            if (!v) return std::nullopt;
            // Signed, so "-3" is read as a number and then fails the range check; 0 and 11 fail
            // there too, with the same message as a word that is no number.
            int scale = 0;
            const auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), scale);
            if (ec != std::errc{} || end != v->data() + v->size() || scale < 1 || scale > 10) {
                error = trTerminal("--scale braucht eine Zahl von 1 bis 10, nicht \"%s\"", {*v});
                return std::nullopt;
            }
            options.scale = scale;
        } else if (arg == "--record") {
            auto v = file();
            if (!v) return std::nullopt;
            options.record = *v;
        } else if (arg == "--resume") {
            auto v = file();
            if (!v) return std::nullopt;
            options.resume = *v;
        } else if (arg == "--new") {
            options.newGame = true;
        } else if (arg == "--host") {
            // The address is optional, so this branch cannot use value(), which would swallow any
            // next word. In "--host --new" the next word is no address: hostUrl stays empty and
            // --new is read on the next turn of the loop.
            options.host = true;
            // The server's address is the next word when it is one.
            if (i + 1 < args.size() && (args[i + 1].starts_with("http://") || args[i + 1].starts_with("ws://")))
                options.hostUrl = args[++i];
        } else if (arg == "--join") {
            auto v = value(trTerminal("%s braucht die Adresse eines Raums", {arg}));
            if (!v) return std::nullopt;
            // Kept as typed, without a look at its form; in the web page playRoomInPage() later
            // takes the room's code out of it.
            options.join = *v;
        } else if (arg == "--help" || arg == "-h") {
            // Only noted, with no early return: the remaining words and combinations are still
            // checked, and the caller acts on the flag.
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else {
            error = trTerminal("unbekannte Angabe \"%s\"", {arg});
            return std::nullopt;
        }
    }
    // The checks run from here in order and the first that applies gives the message. An empty
    // file name counts as none given.
    if (options.headless && options.input.empty()) {
        error = trTerminal("--headless braucht --input DATEI");
        return std::nullopt;
    }
    if (options.headless && (!options.record.empty() || !options.resume.empty() || options.newGame)) {
        error = trTerminal("--new, --record und --resume gehören zum Fenster");
        return std::nullopt;
    }
    if (options.newGame && (!options.record.empty() || !options.resume.empty())) {
        error = trTerminal("--new spielt ein Spiel aus dem Ordner der Spielstände; --record und --resume nennen ihre eigene Datei");
        return std::nullopt;
    }
    // A recording brings its own seed, mouse setting and language, so naming any of them again
    // would contradict it. Options outside the recording, such as --mute or --scale, pass.
    if (!options.resume.empty() && (!options.record.empty() || options.seed || options.noMouse || !options.language.empty())) {
        error = trTerminal("--resume spielt mit dem Startwert, der Maus und der Sprache seiner Aufzeichnung weiter und hängt an sie an");
        return std::nullopt;
    }
    // --host needs a flag of its own because its address may be missing, while --join is known by
    // its address.
    const bool room = options.host || !options.join.empty();
    // --new passes only with a --host that has no address: there the inner bracket is true and its
    // negation false. With an address after --host, or with --join, the bracket is false and --new
    // is refused. --language is not in the list and may accompany both.
    if (room && (options.headless || (options.newGame && !(options.host && options.hostUrl.empty())) ||
                 !options.record.empty() || !options.resume.empty() ||
                 options.seed || options.noMouse || (options.host && !options.join.empty()))) {
        error = trTerminal("--host und --join spielen im Fenster einen Raum des Servers, der ihn aufzeichnet; "
                           "--headless, --record, --resume, --seed und --no-mouse gehören nicht dazu, --new nur zu --host ohne Adresse, "
                           "und nur eins von beiden");
        return std::nullopt;
    }
    // The counterpart to the first check: these three mean something only in a headless run, so
    // they are refused rather than silently ignored.
    if (!options.headless && (!options.input.empty() || !options.screenshot.empty() || options.state)) {
        error = trTerminal("--input, --screenshot und --state gehören zu --headless");
        return std::nullopt;
    }
    return options;
}

}  // namespace sevantik
