// What the command line says on standard error after a crack, in its own words: the language
// told and, below a confidence of 0.9, what the answer is unsure of.
(function (Velmar) {
    "use strict";

    const program = "velmar-grille-cli";
    const confidentEnough = 0.9;
    // The solver's confidence temperature and its cap for a search stopped before its
    // restarts agreed (solver/scoring/scoring_weights.h), for a report that does not carry
    // its shares.
    const confidenceTemperature = 4.0;
    const unconfirmedConfidence = 0.5;
    const beginningLength = 40;
    const terminalColumns = 80;

    // Two decimals, rounded down, so that a confidence just below the bar never shows as 0.90.
    function probabilityText(p) {
        return (Math.floor(p * 100) / 100).toFixed(2);
    }

    function readingShare(alternatives) {
        let total = 0;
        for (const a of alternatives) total += Math.pow(10, (a.score - alternatives[0].score) / confidenceTemperature);
        return 1 / total;
    }

    // none, grille, text_end or reading. A report with its shares and `confirmed` is read
    // as they say; otherwise the reading's share comes from the alternatives' scores, and a
    // confidence at the unconfirmed cap with a sure reading is a search cut short when the
    // page knows it was stopped.
    function doubtOf(report, stopped) {
        const alternatives = report.alternatives || [];
        if (report.confidence >= confidentEnough || alternatives.length < 2) return "none";
        const share = "reading_share" in report ? report.reading_share : readingShare(alternatives);
        let confirmed = report.confirmed;
        let sureShare;
        if ("end_share" in report) {
            sureShare = share * report.end_share;
        } else {
            const capped = Math.abs(report.confidence - unconfirmedConfidence) < 1e-12;
            if (confirmed === undefined) confirmed = !(stopped && capped);
            sureShare = confirmed ? report.confidence : 1;
        }
        if (!confirmed && sureShare >= confidentEnough) return "grille";
        if (share >= confidentEnough) return "text_end";
        return "reading";
    }

    const isGap = (c) => c === "_" || c === " ";

    // The first words of a text, cut at a word gap when one comes late enough.
    function beginningOf(text) {
        const units = text; // UTF-16 code units, as the command line counts them
        if (units.length <= beginningLength) return units;
        let cut = beginningLength;
        const head = units.slice(0, beginningLength + 1);
        const gap = Math.max(head.lastIndexOf("_"), head.lastIndexOf(" "));
        if (gap >= 0 && gap >= beginningLength / 2) cut = gap;
        const code = units.charCodeAt(cut - 1);
        if (code >= 0xd800 && code <= 0xdbff) --cut;
        while (cut > 1 && isGap(units[cut - 1])) --cut;
        return units.slice(0, cut) + "...";
    }

    const isPlain = (c) => c.codePointAt(0) >= 0x80 || /[A-Za-z0-9_.,:+=@%/^-]/.test(c);

    // A word the shell reads back as it stands. A cryptogram with a control character is
    // always piped in here, where the command line writes a short one out in $'...'.
    function shellWord(word) {
        if (word.length > 0 && Array.from(word).every(isPlain)) return word;
        return "'" + word.replace(/'/g, "'\\''") + "'";
    }

    const columns = (text) => Array.from(text).length;
    const withoutWhiteSpace = (text) => text.replace(/[\s]/gu, "");

    function decryptLine(key, alternative, cryptogram) {
        const head = `${program} decrypt --key `;
        let options = "";
        if (alternative.start !== 0) options += ` --start ${alternative.start}`;
        if (alternative.turn !== "clockwise") options += ` --turn ${alternative.turn}`;
        if (alternative.reverse) options += " --reverse";
        const text = withoutWhiteSpace(cryptogram);
        const fits = (line) => columns(line) <= terminalColumns;
        const whole = head + key + options + (text.startsWith("-") ? " --" : "") + " " + shellWord(text);
        // eslint-disable-next-line no-control-regex
        if (fits(whole) && !/[\u0000-\u001f\u007f]/.test(text)) return {line: whole, key: true, cryptogram: true};
        const piped = head + key + options + " -";
        if (fits(piped)) return {line: piped, key: true, cryptogram: false};
        const withoutKey = head + "KEY" + options + " -";
        if (fits(withoutKey)) return {line: withoutKey, key: false, cryptogram: false};
        return {line: head + "KEY" + options, key: false, cryptogram: false};
    }

    // The warning line (without the program's name before it), or null for a sure answer.
    function warning(report, cryptogram, stopped) {
        const doubt = doubtOf(report, stopped);
        if (doubt === "none") return null;
        const confidence = probabilityText(report.confidence);
        if (doubt === "grille")
            return `warning: confidence ${confidence} in this reading: the search stopped before its restarts agreed on the grille, and a longer one may find another (--time-limit)`;
        if (doubt === "text_end")
            return `warning: confidence ${confidence} in this reading, for want of certainty where the text ends: after ${report.text_length} characters, the rest taken for padding (text_length)`;
        const runnerUp = report.alternatives[1];
        const line = decryptLine(report.key, runnerUp, cryptogram);
        const how = line.cryptogram ? "to read it: " : line.key ? "to read it, pipe the cryptogram into: "
            : "to read it, pipe the cryptogram into this line, KEY standing for the key found: ";
        return `warning: confidence ${confidence} in this reading; the runner-up begins "${beginningOf(runnerUp.text)}"; ${how}${line.line}`;
    }

    // The language line of a crack with language auto.
    function languageLine(report, names) {
        const named = (code) => `${names[code] || code} (${code})`;
        const languages = report.languages || [];
        if (languages.length === 0) return `language: ${named(report.language)}`;
        const likeliest = languages[0];
        if (likeliest.language === report.language)
            return `language: ${named(report.language)}, told from the cryptogram's letters (${likeliest.score.toFixed(2)})`;
        return `language: ${named(report.language)}, whose reading scores higher than that of ${named(likeliest.language)}, the likeliest by the cryptogram's letters (${likeliest.score.toFixed(2)})`;
    }

    // Each reading's share among the grille's readings, as the workbench's list gives it: the
    // confidence of the list that puts it first.
    function shares(alternatives) {
        return alternatives.map((a) => readingShare([a, ...alternatives.filter((b) => b !== a)]));
    }

    Velmar.doubt = {warning, languageLine, doubtOf, probabilityText, shares};
})(self.Velmar = self.Velmar || {});
