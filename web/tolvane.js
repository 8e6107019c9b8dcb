// The page's controls over the engine module. Every text the page shows -- listings, results, messages,
// captions, notes and limits -- comes from the module; the page lays them out and hands files to the
// browser.
'use strict';

(function () {
  // The module's file the report is written to, and handed to the browser from as a download.
  const kReportFolder = '/output';
  const kReportPath = '/output/report.txt';
  // The next cross's data file, written here, then downloaded and loaded.
  const kCrossPath = '/output/cross.txt';
  // A problem's answer file, written here, then downloaded.
  const kAnswerPath = '/output/answers.txt';

  const byId = (id) => document.getElementById(id);
  const controls = {
    main: byId('simulator'),
    status: byId('page-status'),
    dataFileGroup: byId('data-file-group'),
    dataFile: byId('data-file'),
    exampleFile: byId('example-file'),
    initialize: byId('initialize-simulation'),
    chosenFile: byId('chosen-file'),
    loadFindings: byId('load-findings'),
    loadFindingsTitle: byId('load-findings-title'),
    loadFindingsList: byId('load-findings-list'),
    loadFindingsCounts: byId('load-findings-counts'),
    scientificName: byId('scientific-name'),
    commonName: byId('common-name'),
    chromosomeCount: byId('chromosome-count'),
    geneList: byId('gene-list'),
    parent1List: byId('parent1-list'),
    parent2List: byId('parent2-list'),
    offspringCount: byId('offspring-count'),
    offspringCountNote: byId('offspring-count-note'),
    seed: byId('seed'),
    seedNote: byId('seed-note'),
    runExperiment: byId('run-experiment'),
    outputFile: byId('output-file'),
    saveResults: byId('save-results'),
    resultsList: byId('results-list'),
    messageBox: byId('message-box'),
    messageCaption: byId('message-caption'),
    messageText: byId('message-text'),
    messageButtons: byId('message-buttons'),
    openNextGeneration: byId('open-next-generation'),
    openStatistics: byId('open-statistics'),
    openCheck: byId('open-check'),
    openHelp: byId('open-help'),
    openAbout: byId('open-about'),
    openNotebook: byId('open-notebook'),
    copyNotebook: byId('copy-notebook'),
    openAnswer: byId('open-answer'),
    notebook: byId('notebook'),
    notebookProblem: byId('notebook-problem'),
    notebookCrosses: byId('notebook-crosses'),
    answer: byId('answer'),
    answerTitle: byId('answer-title'),
    answerHint: byId('answer-hint'),
    answerGrid: byId('answer-grid'),
    answerHeading: byId('answer-heading'),
    crossHeading: byId('cross-heading'),
    answerFileLabel: byId('answer-file-label'),
    answerFile: byId('answer-file'),
    answerCheck: byId('answer-check'),
    answerWrite: byId('answer-write'),
    answerCancel: byId('answer-cancel'),
    nextGeneration: byId('next-generation'),
    nextParent1: byId('next-parent1'),
    nextParent2: byId('next-parent2'),
    newDataFile: byId('new-data-file'),
    writeAndLoad: byId('write-and-load'),
    nextGenerationCancel: byId('next-generation-cancel'),
    check: byId('check-data-file'),
    checkedFile: byId('checked-file'),
    findingsRows: byId('findings-rows'),
    findingCounts: byId('finding-counts'),
    copyFindings: byId('copy-findings'),
    help: byId('help'),
    manual: byId('manual'),
    about: byId('about'),
    aboutTitle: byId('about-title'),
    aboutName: byId('about-name'),
    aboutVersion: byId('about-version'),
    moduleFailure: byId('module-failure'),
    statistics: byId('statistics'),
    statisticsSummary: byId('statistics-summary'),
    statisticsChoiceLine: byId('statistics-choice-line'),
    statisticsChoice: byId('statistics-choice'),
    statisticsTable: byId('statistics-table'),
    statisticsCaption: byId('statistics-caption'),
    statisticsRows: byId('statistics-rows'),
    statisticsTests: byId('statistics-tests'),
    statisticsChart: byId('statistics-chart'),
    statisticsChartDescription: byId('statistics-chart-description'),
  };

  let engine = null; // the module, once it has started
  let messages = null; // the engine's catalogue of messages, by name
  let texts = null; // the engine's fixed lines of the page, by name
  let chosen = null; // { name, bytes } of the data file loaded last
  let examplePending = false; // an example is chosen in the list but not loaded yet

  // The items of one of the engine's vectors as an array; the vector is deleted.
  function takeVector(vector) {
    const items = [];
    for (let i = 0; i < vector.size(); ++i) items.push(vector.get(i));
    vector.delete();
    return items;
  }

  // ---- Message boxes -------------------------------------------------------------------------------

  // Shows a dialog as a modal box, or merely opens it where the browser has no modal dialogs.
  function openModal(box) {
    if (typeof box.showModal === 'function') {
      box.showModal();
    } else {
      box.setAttribute('open', '');
    }
  }

  // Opens a dialog and hands the focus back to whatever had it once the dialog closes.
  function openDialog(box, focus) {
    const returnFocus = document.activeElement;
    box.addEventListener(
      'close',
      () => {
        if (returnFocus && typeof returnFocus.focus === 'function') returnFocus.focus();
      },
      { once: true },
    );
    openModal(box);
    if (focus) focus.focus();
  }

  // Shows one of the engine's messages as a modal box and resolves when the user dismisses it.
  function showMessage(message) {
    const box = controls.messageBox;
    controls.messageCaption.textContent = message.caption;
    controls.messageText.textContent = message.text;
    box.dataset.icon = !engine || message.kind === engine.MessageKind.Warning ? 'warning'
      : message.kind === engine.MessageKind.Error ? 'error' : 'information';
    controls.messageButtons.replaceChildren();
    const ok = document.createElement('button');
    ok.type = 'submit';
    ok.value = 'ok';
    ok.textContent = 'OK';
    controls.messageButtons.append(ok);
    return new Promise((resolve) => {
      box.addEventListener('close', () => resolve(), { once: true });
      openDialog(box, ok);
    });
  }

  function announce(text) {
    controls.status.textContent = text;
  }

  // Runs a handler so that no failure reaches the user as a raw exception.
  function guarded(handler) {
    return async (event) => {
      try {
        await handler(event);
      } catch (error) {
        console.error(error);
        await showMessage(messages.pageFailure);
      }
    };
  }

  // ---- Listings ------------------------------------------------------------------------------------

  // A listing's lines, in order, as the window's list box holds them; each can be selected and copied.
  // The results box grows to hold every line, so that the last (the crossover total) shows without
  // scrolling; a line for the sideways scroll bar is left below them.
  function fillList(list, lines) {
    const items = takeVector(lines);
    list.value = items.join('\n');
    if (list === controls.resultsList) list.rows = Math.max(16, items.length + 1);
    list.scrollTop = 0;
    list.scrollLeft = 0;
  }

  function showLoaded() {
    const loaded = engine.loaded();
    controls.scientificName.value = loaded.scientificName;
    controls.commonName.value = loaded.commonName;
    controls.chromosomeCount.value = engine.shownChromosomeCount();
    fillList(controls.geneList, loaded.geneLines);
    fillList(controls.parent1List, loaded.parent1Lines);
    fillList(controls.parent2List, loaded.parent2Lines);
    // A problem file's notebook and answers are offered while it is loaded.
    const problem = engine.problem();
    controls.openNotebook.hidden = !problem.active;
    controls.openAnswer.hidden = !problem.active;
  }

  // The check's findings of a file that loaded with errors, above the listings; nothing otherwise.
  function showLoadFindings(outcome) {
    const findings = takeVector(outcome.findings);
    controls.loadFindings.hidden = outcome.errorsTitle === '';
    controls.loadFindingsTitle.textContent = outcome.errorsTitle;
    controls.loadFindingsList.replaceChildren(
      ...findings.map((finding) => {
        const item = document.createElement('li');
        item.textContent = finding;
        return item;
      }),
    );
    controls.loadFindingsCounts.textContent = outcome.counts;
  }

  // ---- The data file -------------------------------------------------------------------------------

  function ensureFolder(path) {
    if (!engine.FS.analyzePath(path).exists) engine.FS.mkdir(path);
  }

  // Loads `file` ({ name, bytes }) as Initialize Simulation does; a refused file leaves the experiment
  // loaded before as it was. True when it loaded.
  async function load(file, seed) {
    const outcome =
      seed === null
        ? engine.initializeSimulation(file.name, file.bytes)
        : engine.initializeSimulationSeeded(file.name, file.bytes, seed);
    if (!outcome.loaded) {
      takeVector(outcome.findings);
      announce(outcome.refusal.text);
      await showMessage(outcome.refusal);
      return false;
    }
    chosen = file;
    controls.chosenFile.textContent = engine.chosenText(file.name);
    showLoadFindings(outcome);
    showLoaded();
    if (outcome.problemFailure.text !== '') await showMessage(outcome.problemFailure);
    return true;
  }

  async function initializeSimulation() {
    if (!engine) return;
    if (examplePending) {
      await chooseExample();
      return;
    }
    if (!chosen) {
      announce(messages.dataFileFailure.text);
      await showMessage(messages.dataFileFailure);
      return;
    }
    await loadChosen(chosen);
  }

  async function loadChosen(file) {
    if (!(await load(file, null))) return;
    // A load starts a new experiment: the results of the one before go, as in the window.
    controls.resultsList.value = '';
    refreshStatistics();
    announce(controls.loadFindings.hidden ? engine.loadedText(file.name) : controls.loadFindingsTitle.textContent);
  }

  async function choose(name, readBytes) {
    let bytes;
    try {
      bytes = await readBytes();
    } catch (error) {
      console.error(error);
      bytes = null;
    }
    if (!bytes) {
      // The experiment loaded before, if any, stays with its data file.
      announce(messages.dataFileFailure.text);
      await showMessage(messages.dataFileFailure);
      return;
    }
    await loadChosen({ name, bytes });
  }

  async function chooseFile(file) {
    // A file larger than the engine reads does not open: it is not read into the page at all.
    if (file.size > engine.largestDataFile()) {
      const refusal = engine.tooLarge();
      announce(refusal.text);
      await showMessage(refusal);
      return;
    }
    examplePending = false;
    controls.exampleFile.value = '';
    await choose(file.name, async () => new Uint8Array(await file.arrayBuffer()));
  }

  function decodeBase64(text) {
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  function fillExamples() {
    for (const example of window.TOLVANE_EXAMPLES || []) {
      const option = document.createElement('option');
      option.value = example.name;
      option.textContent = example.name;
      controls.exampleFile.append(option);
    }
  }

  function chooseExample() {
    examplePending = false;
    const name = controls.exampleFile.value;
    const example = (window.TOLVANE_EXAMPLES || []).find((candidate) => candidate.name === name);
    if (!example) return undefined;
    controls.dataFile.value = '';
    return choose(example.name, async () => decodeBase64(example.base64));
  }

  // The Example list: the arrow keys (and typed letters) only move through it; Enter, a click or
  // Initialize Simulation loads the example chosen.
  function wireExamples() {
    let byKeyboard = false;
    const list = controls.exampleFile;
    list.addEventListener('keydown', (event) => {
      if (event.key === 'Enter') {
        event.preventDefault();
        byKeyboard = false;
        if (list.value !== '') guarded(chooseExample)();
        return;
      }
      byKeyboard = !['Tab', 'Shift', 'Escape'].includes(event.key);
    });
    for (const type of ['pointerdown', 'blur']) {
      list.addEventListener(type, () => {
        byKeyboard = false;
      });
    }
    list.addEventListener(
      'change',
      guarded(async () => {
        if (byKeyboard) {
          byKeyboard = false;
          examplePending = list.value !== '';
          return;
        }
        await chooseExample();
      }),
    );
  }

  function onFilePicked() {
    const file = controls.dataFile.files && controls.dataFile.files[0];
    if (!file) return undefined;
    return chooseFile(file);
  }

  function acceptDrops() {
    const group = controls.dataFileGroup;
    // A file dropped anywhere else would make the browser leave the page for it.
    for (const type of ['dragover', 'drop']) {
      window.addEventListener(type, (event) => event.preventDefault());
    }
    group.addEventListener('dragover', (event) => {
      event.preventDefault();
      event.dataTransfer.dropEffect = 'copy';
      group.classList.add('drop-target');
    });
    group.addEventListener('dragleave', () => group.classList.remove('drop-target'));
    group.addEventListener(
      'drop',
      guarded(async (event) => {
        event.preventDefault();
        group.classList.remove('drop-target');
        const file = event.dataTransfer.files && event.dataTransfer.files[0];
        if (!file) {
          await showMessage(messages.dataFileFailure);
          return;
        }
        await chooseFile(file);
      }),
    );
  }

  // ---- The experiment ------------------------------------------------------------------------------

  // Beside each entry, what it is read as where that is not what it shows.
  function showEntryNotes() {
    if (!engine) return;
    controls.offspringCountNote.textContent = engine.readOffspringCount(controls.offspringCount.value).note;
    controls.seedNote.textContent = engine.readSeed(controls.seed.value).note;
  }

  async function runExperiment() {
    if (!engine) return;
    showEntryNotes();
    const count = engine.readOffspringCount(controls.offspringCount.value);
    if (!count.valid) {
      await showMessage(messages.offspringCount);
      return;
    }
    const seed = engine.readSeed(controls.seed.value);
    if (!seed.valid) {
      await showMessage(messages.seed);
      return;
    }
    if (engine.breedability() === engine.BreedingStatus.NotLoaded) {
      await showMessage(messages.notInitialized);
      return;
    }
    // A seed starts the experiment afresh from the same data file, so that it repeats exactly.
    if (!seed.empty && !(await load(chosen, seed.value))) return;
    if (engine.breedability() === engine.BreedingStatus.ParentsMismatch) {
      await showMessage(messages.parentsMismatch);
      return;
    }
    engine.runExperiment(count.value);
    fillList(controls.resultsList, engine.resultLines());
    refreshStatistics();
    announce(engine.bredText(count.value));
  }

  // Whether a command is refused for the loaded problem, which it would show what it hides; says so.
  async function refusedForProblem(command) {
    const refusal = engine.problemRefusal(command);
    if (refusal.text === '') return false;
    await showMessage(refusal);
    return true;
  }

  async function saveResults() {
    if (!engine || (await refusedForProblem('Save Results'))) return;
    if (!engine.bred()) {
      await showMessage(messages.nothingToSave);
      return;
    }
    const typed = controls.outputFile.value;
    const name = engine.downloadName(typed);
    if (name === '') {
      await showMessage(messages.fileName);
      return;
    }
    ensureFolder(kReportFolder);
    if (!engine.writeReport(kReportPath)) {
      await showMessage(messages.saveFailure);
      return;
    }
    download(takeFile(kReportPath), name, 'text/plain');
    announce(engine.savedAs('Results', name));
  }

  // The bytes of one of the module's files, which is then removed.
  function takeFile(path) {
    const bytes = engine.FS.readFile(path);
    engine.FS.unlink(path);
    return bytes;
  }

  // Hands bytes (or text) to the browser as a downloaded file of that name.
  function download(bytes, name, type) {
    const url = URL.createObjectURL(new Blob([bytes], { type }));
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  // ---- The next generation -------------------------------------------------------------------------

  // Opens the Next Generation dialog over the latest run, both lists filled and an F1 x F1 chosen.
  async function openNextGeneration() {
    if (!engine || (await refusedForProblem('Next Generation'))) return;
    if (!engine.nextGenerationReady()) {
      await showMessage(messages.noOffspring);
      return;
    }
    fillChoices(controls.nextParent1, engine.nextGenerationLines(false));
    fillChoices(controls.nextParent2, engine.nextGenerationLines(true));
    controls.nextParent1.selectedIndex = engine.firstChoiceRow(false);
    controls.nextParent2.selectedIndex = engine.firstChoiceRow(true);
    openModal(controls.nextGeneration);
    controls.nextParent1.focus();
  }

  // A list to choose from: one option a line.
  function fillChoices(list, lines) {
    const options = takeVector(lines).map((line) => {
      const option = document.createElement('option');
      option.value = line;
      option.textContent = line;
      return option;
    });
    list.replaceChildren(...options);
  }

  function closeNextGeneration() {
    controls.nextGeneration.close();
    controls.openNextGeneration.focus();
  }

  // Write and Load: writes the next cross's data file, downloads it and loads it as Initialize
  // Simulation loads a data file.
  async function writeAndLoad() {
    const name = engine.downloadName(controls.newDataFile.value);
    if (name === '') {
      await showMessage(messages.newDataFileName);
      return;
    }
    const row1 = controls.nextParent1.selectedIndex;
    const row2 = controls.nextParent2.selectedIndex;
    if (row1 < 0 || row2 < 0) {
      await showMessage(messages.chooseParents);
      return;
    }
    ensureFolder(kReportFolder);
    const outcome = engine.writeCross(row1, row2, kCrossPath);
    if (outcome.result !== engine.CrossResult.Written) {
      await showMessage(outcome.message);
      return;
    }
    const bytes = takeFile(kCrossPath);
    download(bytes, name, 'text/plain');
    closeNextGeneration();
    controls.dataFile.value = '';
    controls.exampleFile.value = '';
    examplePending = false;
    await choose(name, async () => bytes);
  }

  // ---- A problem: the notebook and the answers -----------------------------------------------------

  // One of the engine's string vectors holding `texts`; the caller deletes it.
  function linesOf(texts) {
    const lines = new engine.Lines();
    for (const text of texts) lines.push_back(text);
    return lines;
  }

  // The Notebook: every cross of the problem in the order bred, as the engine shows it (the window's
  // Notebook), each cross a card of its facts and counts.
  async function openNotebook() {
    const problem = engine.problem();
    if (!problem.active) {
      await showMessage(messages.noProblemNotebook);
      return;
    }
    const words = engine.notebookTexts();
    byId('notebook-title').textContent = words.caption;
    controls.copyNotebook.textContent = words.copyButton;
    byId('notebook-close').textContent = words.closeButton;
    controls.notebookProblem.textContent = problem.heading;
    const crosses = takeVector(engine.notebookRows()).map((row) => {
      const item = document.createElement('li');
      const counts = document.createElement('ul');
      counts.append(...takeVector(row.counts).map((line) => cell('li', line)));
      const facts = document.createElement('dl');
      for (const [term, value] of [[words.parent1Heading, row.parent1], [words.parent2Heading, row.parent2],
        [words.offspringHeading, row.offspring], [words.seedHeading, row.seed], [words.countsHeading, counts]]) {
        const definition = document.createElement('dd');
        definition.append(value);
        facts.append(cell('dt', term), definition);
      }
      item.append(cell('h3', `${words.crossHeading} ${row.number}`), facts);
      return item;
    });
    if (crosses.length === 0) crosses.push(cell('li', engine.emptyNotebook(), 'empty'));
    controls.notebookCrosses.replaceChildren(...crosses);
    controls.copyNotebook.dataset.text = engine.notebookCopy();
    openDialog(controls.notebook, byId('notebook-close'));
  }

  async function copyNotebook() {
    const text = controls.copyNotebook.dataset.text || '';
    try {
      await navigator.clipboard.writeText(text);
      announce(texts.notebookCopied);
    } catch (error) {
      // Without the clipboard (a page opened from a folder, say), the notebook is downloaded instead.
      download(text, 'notebook.txt', 'text/plain');
    }
  }

  let answerItems = ''; // the problem and the items the Answer dialog's rows are for, one a line

  // The Answer dialog's rows: one per hidden item, an answer and the notebook cross that shows it. The
  // rows (and what was typed in them) stay while the same problem's items are asked, its next
  // generations' included; another problem asks afresh.
  function fillAnswerRows(problem) {
    const items = takeVector(engine.itemNames());
    const asked = [problem.id, ...items].join('\n');
    if (asked === answerItems) return;
    answerItems = asked;
    controls.answerFile.value = '';
    const keep = Array.from(controls.answerGrid.querySelectorAll('.answer-corner, .answer-heading'));
    const rows = [];
    items.forEach((item, i) => {
      const label = document.createElement('label');
      label.htmlFor = `answer-value-${i}`;
      label.id = `answer-item-${i}`;
      label.className = 'answer-item';
      label.textContent = item;
      const value = document.createElement('input');
      value.type = 'text';
      value.id = `answer-value-${i}`;
      value.className = 'answer-value';
      value.autocomplete = 'off';
      value.spellcheck = false;
      const cross = document.createElement('input');
      cross.type = 'text';
      cross.id = `answer-cross-${i}`;
      cross.className = 'answer-cross';
      cross.autocomplete = 'off';
      cross.inputMode = 'numeric';
      cross.setAttribute('aria-labelledby', `cross-heading answer-item-${i}`);
      rows.push(label, value, cross);
    });
    controls.answerGrid.replaceChildren(...keep, ...rows);
  }

  function typedAnswers() {
    const values = Array.from(controls.answerGrid.querySelectorAll('.answer-value'), (entry) => entry.value);
    const crosses = Array.from(controls.answerGrid.querySelectorAll('.answer-cross'), (entry) => entry.value);
    return [linesOf(values), linesOf(crosses)];
  }

  // Runs `use` over the typed answers as the engine's vectors, deleted afterwards.
  function withTypedAnswers(use) {
    const [values, crosses] = typedAnswers();
    try {
      return use(values, crosses);
    } finally {
      values.delete();
      crosses.delete();
    }
  }

  async function openAnswer() {
    const problem = engine.problem();
    if (!problem.active) {
      await showMessage(messages.noProblem);
      return;
    }
    const words = engine.answerTexts();
    controls.answerTitle.textContent = words.caption;
    controls.answerHint.textContent = words.hint;
    controls.answerHeading.textContent = words.answerHeading;
    controls.crossHeading.textContent = words.crossHeading;
    controls.answerFileLabel.textContent = words.fileLabel;
    controls.answerCheck.textContent = words.checkButton;
    controls.answerWrite.textContent = words.writeButton;
    controls.answerCancel.textContent = words.cancelButton;
    controls.answerCheck.hidden = !problem.practice;
    byId('answer-notebook').textContent = engine.notebookTexts().openButton;
    fillAnswerRows(problem);
    openDialog(controls.answer, controls.answerGrid.querySelector('input') || controls.answerFile);
  }

  // Closes the Answer dialog (the focus goes back to whatever opened it) and resolves once it is closed.
  function closeAnswer() {
    const closed = new Promise((resolve) => controls.answer.addEventListener('close', resolve, { once: true }));
    controls.answer.close();
    return closed;
  }

  // Check: a practice problem says which typed answers are right, as the window's box says it.
  async function checkAnswers() {
    const check = withTypedAnswers((values, crosses) => engine.practiceCheck(values, crosses));
    if (check.text !== '') await showMessage(check);
  }

  // Write Answers: the answer file of the typed answers with the notebook so far, downloaded under the
  // typed name, as tolvane-cli --answer-file writes it; a practice problem then says which are right.
  async function writeAnswers() {
    const name = engine.downloadName(controls.answerFile.value);
    if (name === '') {
      await showMessage(messages.fileName);
      return;
    }
    ensureFolder(kReportFolder);
    if (!withTypedAnswers((values, crosses) => engine.writeAnswerFile(values, crosses, kAnswerPath))) {
      await showMessage(messages.answerFileUnwritable);
      return;
    }
    download(takeFile(kAnswerPath), name, 'text/plain');
    const check = withTypedAnswers((values, crosses) => engine.practiceCheck(values, crosses));
    await closeAnswer();
    announce(engine.savedAs('Answers', name));
    if (check.text !== '') await showMessage(check);
  }

  // ---- Check Data File, Help, About ----------------------------------------------------------------

  async function openCheck() {
    if (await refusedForProblem('Check Data File')) return;
    const view = engine.checkLoaded();
    const rows = takeVector(view.rows);
    if (!view.loaded) {
      await showMessage(messages.notInitializedForCheck);
      return;
    }
    controls.checkedFile.value = view.fileName;
    controls.findingsRows.replaceChildren(
      ...rows.map((row) => {
        const line = document.createElement('tr');
        line.append(cell('td', row.line, 'number'), cell('td', row.severity), cell('td', row.message));
        return line;
      }),
    );
    controls.findingCounts.textContent = view.counts;
    controls.copyFindings.dataset.text = view.text;
    openDialog(controls.check, controls.check.querySelector('.findings-scroll'));
  }

  async function copyFindings() {
    const text = controls.copyFindings.dataset.text || '';
    try {
      await navigator.clipboard.writeText(text);
      announce(texts.findingsCopied);
    } catch (error) {
      // Without the clipboard (a page opened from a folder, say), the findings are downloaded instead.
      download(text, 'findings.txt', 'text/plain');
    }
  }

  function openHelp() {
    if (!controls.manual.hasChildNodes()) controls.manual.innerHTML = window.TOLVANE_MANUAL || '';
    openDialog(controls.help, controls.manual);
  }

  function openAbout() {
    controls.aboutTitle.textContent = engine.aboutCaption();
    controls.aboutName.textContent = engine.aboutLine();
    controls.aboutVersion.textContent = texts.versionLine;
    openDialog(controls.about, byId('about-ok'));
  }

  // ---- Statistics ----------------------------------------------------------------------------------


  let statisticsTables = []; // the tables of the latest run, as plain objects

  function plainTables(view) {
    return takeVector(view.tables).map((table) => ({
      title: table.title,
      groups: takeVector(table.groups).map((group) => ({
        kind: group.kind,
        rows: takeVector(group.rows),
      })),
      tests: takeVector(table.tests),
    }));
  }

  // Reads the latest run's statistics again, keeping the table in view where the same tables remain.
  function refreshStatistics() {
    if (!engine || controls.statistics.hidden) return;
    if (engine.problemRefusal('Statistics').text !== '') {
      // A problem's statistics would show what it hides: the section closes.
      controls.statistics.hidden = true;
      controls.openStatistics.setAttribute('aria-expanded', 'false');
      return;
    }
    const earlier = statisticsTables[controls.statisticsChoice.selectedIndex];
    const view = engine.statistics();
    statisticsTables = plainTables(view);
    controls.statisticsSummary.textContent = view.summary;
    const shown = view.bred;
    controls.statisticsChoiceLine.hidden = !shown;
    controls.statisticsTable.hidden = !shown;
    controls.statisticsTests.hidden = !shown;
    controls.statisticsChart.parentElement.hidden = !shown;
    const options = statisticsTables.map((table) => {
      const option = document.createElement('option');
      option.textContent = table.title;
      return option;
    });
    controls.statisticsChoice.replaceChildren(...options);
    // The table of the same title stays in view, as in the window.
    controls.statisticsChoice.selectedIndex = engine.statisticsTableToShow(earlier ? earlier.title : '');
    showStatisticsTable();
  }

  function cell(tag, text, className) {
    const element = document.createElement(tag);
    element.textContent = text;
    if (className) element.className = className;
    return element;
  }

  function showStatisticsTable() {
    const table = statisticsTables[controls.statisticsChoice.selectedIndex];
    if (!table) {
      controls.statisticsRows.replaceChildren();
      controls.statisticsTests.replaceChildren();
      controls.statisticsChart.replaceChildren();
      return;
    }
    controls.statisticsCaption.textContent = table.title;
    const rows = [];
    const tests = [];
    for (const group of table.groups) {
      // A table of several groups (a gene's genotype classes and its phenotypes) heads each group.
      if (table.groups.length > 1) {
        const heading = document.createElement('tr');
        heading.className = 'group';
        const kind = cell('th', group.kind);
        kind.colSpan = 3;
        kind.scope = 'rowgroup';
        heading.append(kind);
        rows.push(heading);
      }
      for (const row of group.rows) {
        const line = document.createElement('tr');
        line.dataset.kind = group.kind;
        const name = cell('th', row.name);
        name.scope = 'row';
        line.append(name, cell('td', String(row.observed), 'number'), cell('td', row.expectedText, 'number'));
        rows.push(line);
      }
    }
    for (const line of table.tests) tests.push(cell('span', line, 'fit'));
    controls.statisticsRows.replaceChildren(...rows);
    controls.statisticsTests.replaceChildren(...tests);
    drawChart();
  }

  // The chart of the table shown, as the engine lays it out (the scene the window paints), drawn into
  // the figure; its description read to a screen reader.
  function chartSvg() {
    const width = Math.max(320, controls.statisticsChart.parentElement.clientWidth || 640);
    return engine.statisticsChartSvg(true, controls.statisticsChoice.selectedIndex, width);
  }

  function drawChart() {
    const chart = controls.statisticsChart;
    const drawn = new DOMParser().parseFromString(chartSvg(), 'image/svg+xml').documentElement;
    for (const name of ['viewBox', 'width', 'height']) chart.setAttribute(name, drawn.getAttribute(name) || '');
    chart.style.maxWidth = `${drawn.getAttribute('width')}px`;
    const description = drawn.querySelector('desc');
    controls.statisticsChartDescription.textContent = description ? description.textContent : '';
    chart.replaceChildren(
      ...Array.from(drawn.childNodes).filter((node) => !['title', 'desc'].includes(node.nodeName)).map(
        (node) => document.importNode(node, true),
      ),
    );
  }

  function testHypothesis() {
    if (!engine) return;
    byId('hypothesis-verdict').textContent = engine.testHypothesis(byId('hypothesis').value, byId('alpha').value);
  }

  async function exportCsv() {
    ensureFolder(kReportFolder);
    const path = '/output/statistics.csv';
    if (!engine.writeCsv(path, byId('hypothesis').value, byId('alpha').value)) {
      await showMessage(messages.csvFailure);
      return;
    }
    download(takeFile(path), 'statistics.csv', 'text/csv');
    announce(engine.savedAs('Statistics', 'statistics.csv'));
  }

  function saveChartSvg() {
    download(chartSvg(), 'chart.svg', 'image/svg+xml');
    announce(engine.savedAs('Chart', 'chart.svg'));
  }

  // The same chart as a PNG picture, drawn from its SVG at twice its size so that it prints sharp.
  async function saveChartPng() {
    const svg = chartSvg();
    const url = URL.createObjectURL(new Blob([svg], { type: 'image/svg+xml' }));
    try {
      const picture = new Image();
      await new Promise((resolve, reject) => {
        picture.onload = resolve;
        picture.onerror = reject;
        picture.src = url;
      });
      const canvas = document.createElement('canvas');
      canvas.width = picture.width * 2;
      canvas.height = picture.height * 2;
      const context = canvas.getContext('2d');
      context.scale(2, 2);
      context.drawImage(picture, 0, 0);
      const png = await new Promise((resolve) => canvas.toBlob(resolve, 'image/png'));
      download(png, 'chart.png', 'image/png');
      announce(engine.savedAs('Chart', 'chart.png'));
    } finally {
      URL.revokeObjectURL(url);
    }
  }

  async function toggleStatistics() {
    const open = controls.statistics.hidden;
    if (open && (await refusedForProblem('Statistics'))) return;
    controls.statistics.hidden = !open;
    controls.openStatistics.setAttribute('aria-expanded', String(open));
    if (open) {
      refreshStatistics();
      controls.statistics.scrollIntoView({ block: 'start' });
    }
  }

  // ---- Start ---------------------------------------------------------------------------------------

  function wire() {
    fillExamples();
    wireExamples();
    controls.dataFile.addEventListener('change', guarded(onFilePicked));
    controls.initialize.addEventListener('click', guarded(initializeSimulation));
    controls.offspringCount.addEventListener('input', showEntryNotes);
    controls.seed.addEventListener('input', showEntryNotes);
    controls.runExperiment.addEventListener('click', guarded(runExperiment));
    controls.saveResults.addEventListener('click', guarded(saveResults));
    controls.openNextGeneration.addEventListener('click', guarded(openNextGeneration));
    controls.nextGeneration.querySelector('form').addEventListener(
      'submit',
      guarded(async (event) => {
        event.preventDefault();
        await writeAndLoad();
      }),
    );
    controls.nextGenerationCancel.addEventListener('click', closeNextGeneration);
    controls.openStatistics.addEventListener('click', guarded(toggleStatistics));
    controls.statisticsChoice.addEventListener('change', guarded(showStatisticsTable));
    byId('test-hypothesis').addEventListener('click', guarded(testHypothesis));
    for (const id of ['hypothesis', 'alpha']) {
      byId(id).addEventListener('keydown', (event) => {
        if (event.key === 'Enter') testHypothesis();
      });
    }
    // The chart is laid out for the width it has: again when the screen turns or the window resizes.
    let resizing = 0;
    window.addEventListener('resize', () => {
      clearTimeout(resizing);
      resizing = setTimeout(() => {
        if (!controls.statistics.hidden && controls.statisticsChoice.selectedIndex >= 0) drawChart();
      }, 100);
    });
    byId('export-csv').addEventListener('click', guarded(exportCsv));
    byId('save-chart-svg').addEventListener('click', guarded(saveChartSvg));
    byId('save-chart-png').addEventListener('click', guarded(saveChartPng));
    controls.openNotebook.addEventListener('click', guarded(openNotebook));
    controls.openAnswer.addEventListener('click', guarded(openAnswer));
    controls.copyNotebook.addEventListener('click', guarded(copyNotebook));
    byId('answer-notebook').addEventListener('click', guarded(openNotebook));
    controls.openNotebook.textContent = engine.notebookTexts().openButton;
    controls.answer.querySelector('form').addEventListener(
      'submit',
      guarded(async (event) => {
        event.preventDefault();
        await writeAnswers();
      }),
    );
    controls.answerCheck.addEventListener('click', guarded(checkAnswers));
    controls.answerCancel.addEventListener('click', closeAnswer);
    controls.openCheck.addEventListener('click', guarded(openCheck));
    controls.copyFindings.addEventListener('click', guarded(copyFindings));
    controls.openHelp.addEventListener('click', guarded(openHelp));
    controls.openAbout.addEventListener('click', guarded(openAbout));
    acceptDrops();
    window.addEventListener('unhandledrejection', (event) => {
      event.preventDefault();
      console.error(event.reason);
      if (messages) showMessage(messages.pageFailure);
    });
  }

  // The served site keeps every file in the browser, so that it opens again with the network off.
  function keepOffline() {
    if (!('serviceWorker' in navigator) || !/^https?:$/.test(window.location.protocol)) return;
    navigator.serviceWorker.register('service-worker.js').catch((error) => console.error(error));
  }

  async function start() {
    try {
      if (typeof createTolvaneModule !== 'function') throw new Error('the module script is missing');
      engine = await createTolvaneModule({
        // The page says what failed; the module's own text goes to the console only.
        printErr: (text) => console.error(text),
        onAbort: () => showMessage(messages.pageFailure),
      });
      messages = engine.messages();
      texts = engine.texts();
    } catch (error) {
      console.error(error);
      // Without the module there is no catalogue: the page's one text of its own says so.
      controls.moduleFailure.hidden = false;
      announce(controls.moduleFailure.textContent);
      return;
    }
    wire();
    keepOffline();
    controls.main.setAttribute('aria-busy', 'false');
    controls.main.dataset.ready = 'true';
    performance.mark('tolvane-ready');
    announce(texts.chooseDataFile);
  }

  start();
})();
