// The board of 2N x 2N cells, drawn as the windows draw it: one square a character, holes in
// the highlight's blue, the groups a faulty grille gets wrong in the workbench's colours, and
// the four positions in the reading view's four colours.
(function (Velmar) {
    "use strict";

    const positionNames = ["1st", "2nd", "3rd", "4th"];

    // The cells of a key in bits, row by row: true for a hole.
    function holesOfBits(bits) {
        return Array.from(bits, (c) => c === "1");
    }

    // A board element of `side` x `side` cells; `cell(i)` gives {text, classes, title}.
    function board(side, cell, label) {
        const grid = document.createElement("div");
        grid.className = "board";
        grid.setAttribute("role", "img");
        grid.setAttribute("aria-label", label);
        grid.style.gridTemplateColumns = `repeat(${side}, var(--cell))`;
        const px = Math.max(14, Math.min(30, Math.floor(520 / side) - 2));
        grid.style.setProperty("--cell", `${px}px`);
        const cells = [];
        for (let i = 0; i < side * side; ++i) {
            const div = document.createElement("div");
            div.className = "cell";
            grid.appendChild(div);
            cells.push(div);
        }
        grid.cells = cells;
        update(grid, cell);
        return grid;
    }

    // Repaints every cell of a board made by board(); cheap enough for a crack's progress.
    function update(grid, cell) {
        const side = Math.round(Math.sqrt(grid.cells.length));
        grid.cells.forEach((div, i) => {
            const c = cell(i);
            const className = "cell" + (c.classes && c.classes.length ? " " + c.classes.join(" ") : "");
            if (div.className !== className) div.className = className;
            const text = c.text || "";
            if (div.textContent !== text) div.textContent = text;
            const title = `row ${Math.floor(i / side) + 1}, column ${(i % side) + 1}` +
                (c.title ? `: ${c.title}` : "");
            if (div.title !== title) div.title = title;
        });
    }

    function legend(items) {
        const list = document.createElement("ul");
        list.className = "legend";
        for (const [colour, text] of items) {
            const li = document.createElement("li");
            li.style.setProperty("--swatch", colour);
            li.textContent = text;
            list.appendChild(li);
        }
        return list;
    }

    function titled(title, element) {
        const wrap = document.createElement("div");
        const p = document.createElement("p");
        p.className = "board-title";
        p.textContent = title;
        wrap.append(p, element);
        return wrap;
    }

    // The board of an encryption or decryption: the first block's characters, each cell in
    // the colour of the position (from the key in digits, counted from the start used) that
    // writes it, beside the grille in each of its four positions.
    // On an odd board a centre not cut out has the digit 0: it holds a null in every block.
    function positionsView(side, digits, cryptogram, title = "The first block, by position") {
        const chars = Array.from(cryptogram).slice(0, side * side);
        const area = document.createDocumentFragment();
        area.appendChild(legend([1, 2, 3, 4].map((p) =>
            [`var(--position-${p})`, `written in the ${positionNames[p - 1]} position`])));
        const wrap = document.createElement("div");
        wrap.className = "board-wrap";
        wrap.appendChild(titled(title, board(side, (i) => ({
            text: chars[i] || "",
            classes: digits[i] === "0" ? ["covered-centre"] : [`p${digits[i]}`],
            title: digits[i] === "0" ? "the centre, not cut out: a null" : `${positionNames[Number(digits[i]) - 1]} position`,
        }), title)));
        for (let p = 1; p <= 4; ++p) {
            const small = board(side, (i) => ({
                text: digits[i] === String(p) ? chars[i] || "" : "",
                classes: digits[i] === String(p) ? ["hole"] : [],
            }), `The grille in the ${positionNames[p - 1]} position`);
            small.style.setProperty("--cell", `${Math.max(8, Math.min(18, Math.floor(200 / side) - 2))}px`);
            wrap.appendChild(titled(`${positionNames[p - 1]} position`, small));
        }
        area.appendChild(wrap);
        return area;
    }

    // The check's diagnosis on the board, with the command line's symbols: O a hole, . a
    // covered cell, - a cell never read (a group without hole), X and x a hole and a covered
    // cell read more than once (a group with several holes).
    // An odd board's centre shows C cut out, c covered, as the command line's picture does.
    function diagnosisView(side, bits, diagnosis) {
        const centre = side % 2 === 1 ? (side * side - 1) / 2 : -1;
        const holes = holesOfBits(bits);
        const without = new Set();
        const several = new Set();
        const index = ([row, column]) => (row - 1) * side + (column - 1);
        for (const group of diagnosis.groups_without_hole) group.forEach((at) => without.add(index(at)));
        for (const group of diagnosis.groups_with_several_holes) group.forEach((at) => several.add(index(at)));
        const area = document.createDocumentFragment();
        area.appendChild(legend([
            ["var(--hole)", "O hole"],
            ["var(--alternate)", ". covered"],
            ["var(--without-hole)", "- never read (a group without hole)"],
            ["var(--several-holes)", "X x hole and covered cell read more than once (a group with several holes)"],
        ]));
        const wrap = document.createElement("div");
        wrap.className = "board-wrap";
        wrap.appendChild(board(side, (i) => {
            const classes = [];
            if (holes[i]) classes.push("hole");
            if (without.has(i)) classes.push("without-hole");
            if (several.has(i)) classes.push("several-holes");
            if (i === centre)
                return {text: holes[i] ? "C" : "c", classes, title: holes[i] ? "the centre, cut out" : "the centre, not cut out"};
            const text = several.has(i) ? (holes[i] ? "X" : "x") : without.has(i) ? "-" : holes[i] ? "O" : ".";
            const title = several.has(i) ? "in a group with several holes" :
                without.has(i) ? "in a group without hole" : holes[i] ? "hole" : "covered";
            return {text, classes, title};
        }, "The grille's holes and faults"));
        area.appendChild(wrap);
        return area;
    }

    // A board drawn on a canvas, for the crack's live view: repainting its cells costs a few
    // milliseconds where laying out as many elements would not fit in a frame. The key and
    // the holes drawn are kept on the element, for the eye of assistive tools and of tests.
    function liveBoard(side, label) {
        const canvas = document.createElement("canvas");
        canvas.className = "board live-board";
        canvas.setAttribute("role", "img");
        canvas.setAttribute("aria-label", label);
        const px = Math.max(14, Math.min(30, Math.floor(520 / side) - 2));
        const pitch = px + 2;
        const css = side * pitch + 6;
        const ratio = self.devicePixelRatio || 1;
        canvas.width = Math.round(css * ratio);
        canvas.height = Math.round(css * ratio);
        canvas.style.width = `${css}px`;
        canvas.style.height = `${css}px`;
        const style = getComputedStyle(document.documentElement);
        const colour = (name) => style.getPropertyValue(name).trim();
        const colours = {base: colour("--base"), cell: colour("--alternate"), hole: colour("--hole"), text: colour("--text")};
        const context = canvas.getContext("2d");
        context.scale(ratio, ratio);
        return {
            element: canvas,
            draw(key, chars) {
                context.fillStyle = colours.base;
                context.fillRect(0, 0, css, css);
                context.font = `${Math.round(px * 0.5)}px "DejaVu Sans Mono", monospace`;
                context.textAlign = "center";
                context.textBaseline = "middle";
                let holes = 0;
                for (let i = 0; i < side * side; ++i) {
                    const x = 4 + (i % side) * pitch;
                    const y = 4 + Math.floor(i / side) * pitch;
                    const hole = key[i] === "1";
                    if (hole) ++holes;
                    context.fillStyle = hole ? colours.hole : colours.cell;
                    context.fillRect(x, y, px, px);
                    if (chars[i]) {
                        context.fillStyle = hole ? "#fff" : colours.text;
                        context.fillText(chars[i], x + px / 2, y + px / 2 + 1);
                    }
                }
                canvas.dataset.key = key;
                canvas.dataset.holes = String(holes);
            },
        };
    }

    Velmar.board = {board, update, legend, positionsView, diagnosisView, holesOfBits, liveBoard};
})(self.Velmar = self.Velmar || {});
