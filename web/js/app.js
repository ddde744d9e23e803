// The page: its tabs, its keyboard use, and the core it starts.
(function (Velmar) {
    "use strict";

    const status = document.getElementById("core-status");
    const tabs = Array.from(document.querySelectorAll('[role="tab"]'));
    const panels = tabs.map((tab) => document.getElementById(tab.getAttribute("aria-controls")));

    function select(index, focus) {
        tabs.forEach((tab, i) => {
            const on = i === index;
            tab.setAttribute("aria-selected", String(on));
            // Only the chosen tab is a Tab stop; the arrow keys move between tabs.
            tab.tabIndex = on ? 0 : -1;
            panels[i].hidden = !on;
        });
        if (focus) tabs[index].focus();
        if (location.hash !== "#" + panels[index].dataset.action)
            history.replaceState(null, "", "#" + panels[index].dataset.action);
    }

    tabs.forEach((tab, i) => {
        tab.addEventListener("click", () => select(i, true));
        tab.addEventListener("keydown", (event) => {
            const moves = {ArrowRight: 1, ArrowLeft: -1};
            if (event.key in moves) {
                event.preventDefault();
                select((i + moves[event.key] + tabs.length) % tabs.length, true);
            } else if (event.key === "Home" || event.key === "End") {
                event.preventDefault();
                select(event.key === "Home" ? 0 : tabs.length - 1, true);
            }
        });
    });
    const fromHash = panels.findIndex((p) => "#" + p.dataset.action === location.hash);
    select(fromHash >= 0 ? fromHash : 0, false);

    // Enter runs the section's action from any of its fields; Shift+Enter in a text area
    // starts a new line.
    for (const form of document.querySelectorAll("form")) {
        form.addEventListener("keydown", (event) => {
            if (event.key !== "Enter" || event.isComposing) return;
            const target = event.target;
            if (target.tagName === "BUTTON") return; // a button's own Enter presses it
            if (target.tagName === "TEXTAREA" && event.shiftKey) return;
            event.preventDefault();
            form.requestSubmit();
        });
    }

    for (const button of document.querySelectorAll("button.copy")) {
        button.addEventListener("click", async () => {
            const text = button.parentElement.querySelector("pre").textContent;
            try {
                await navigator.clipboard.writeText(text);
                button.textContent = "Copied";
            } catch (error) {
                // A file:// page may have no clipboard: select the text for Ctrl+C instead.
                const range = document.createRange();
                range.selectNodeContents(button.parentElement.querySelector("pre"));
                getSelection().removeAllRanges();
                getSelection().addRange(range);
                button.textContent = "Selected: press Ctrl+C";
            }
            setTimeout(() => { button.textContent = "Copy JSON"; }, 1500);
        });
    }

    // No form ever leaves the page; until the core is ready a crack says it is starting.
    document.addEventListener("submit", (event) => {
        event.preventDefault();
        if (event.target.closest("#panel-crack") && !Velmar.page.crack)
            Velmar.forms.showMessage(event.target.closest("section"), "The grille core is still starting; try again in a moment.");
    }, true);

    const opening = self.VelmarCore ? self.VelmarCore.open() : Promise.reject(new Error("the page's core script (js/core/client.js) is missing: build the page with bash scripts/build-web.sh"));

    for (const panel of panels) {
        if (panel.dataset.action === "crack") continue;
        panel.querySelector("form").addEventListener("submit", async (event) => {
            event.preventDefault();
            let core;
            try {
                core = await opening;
            } catch (error) {
                Velmar.forms.showMessage(panel, Velmar.forms.refusal(error));
                return;
            }
            // While a crack runs, the core answers between two of its steps.
            Velmar.forms.run(core, panel);
        });
    }

    opening.then(async (core) => {
        const crackPanel = document.getElementById("panel-crack");
        const select = crackPanel.querySelector('select[name="language"]');
        const names = {};
        try {
            for (const {code, name} of await core.languages()) {
                names[code] = name;
                const option = document.createElement("option");
                option.value = code;
                option.textContent = `${name} (${code})`;
                select.appendChild(option);
            }
        } catch (error) {
            Velmar.forms.showMessage(crackPanel, Velmar.forms.refusal(error));
        }
        Velmar.page.crack = Velmar.crack.setup(core, crackPanel, names);
        Velmar.page.core = core;
        Velmar.page.readyMs = performance.now();
        status.textContent = "Ready: everything runs in this page, offline.";
        document.body.dataset.core = "ready";
    }, (error) => {
        status.textContent = "The grille core did not start: " + Velmar.forms.refusal(error);
        status.classList.add("failed");
        document.body.dataset.core = "failed";
    });

    Velmar.page = {select};
})(self.Velmar = self.Velmar || {});
