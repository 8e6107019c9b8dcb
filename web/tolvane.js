// The page's controls over the engine module. The page shows what the module returns and the window's
// messages; every listing and result line comes from the module.
'use strict';

(function () {
  // The module's file the report is written to, and handed to the browser from as a download.
  const kReportFolder = '/output';
  const kReportPath = '/output/report.txt';
  // The next cross's data file, written here, then downloaded and loaded.
  const kCrossPath = '/output/cross.txt';
  const kLongestReportName = 126;
  const kLargestSeed = 4294967295;

  // The window's message boxes, with the same texts and captions.
  const kMessages = {
    dataFileFailure: { text: 'Failed to open data file.', caption: 'Data File Failure', icon: 'error' },
    offspringCount: {
      text: 'You must enter the number of offspring (1-1000).',
      caption: 'Invalid Offspring Count',
      icon: 'warning',
    },
    notInitialized: {
      text: 'You must initialize the simulation before running an experiment.',
      caption: 'Simulation Not Initialized',
      icon: 'warning',
    },
    parentsMismatch: {
      text: "The parents' chromosomes do not match. Check the data file.",
      caption: 'Invalid Parents',
      icon: 'warning',
    },
    fileName: { text: 'You must enter a file name for saving data.', caption: 'Invalid File Name', icon: 'warning' },
    saveFailure: { text: 'Failed to write the results file.', caption: 'Save Failure', icon: 'error' },
    // The Next Generation dialog's.
    noOffspring: {
      text: 'You must run an experiment before breeding the next generation.',
      caption: 'No Offspring',
      icon: 'warning',
    },
    newDataFileName: {
      text: 'You must enter a file name for the new data file.',
      caption: 'Invalid File Name',
      icon: 'warning',
    },
    chooseParents: { text: 'You must choose both parents of the next cross.', caption: 'Invalid Parents', icon: 'warning' },
    sameAsDataFile: {
      text: 'The new data file cannot replace the loaded data file. Enter another name.',
      caption: 'Invalid File Name',
      icon: 'warning',
    },
    crossRefused: { text: 'These parents cannot be written as a data file:', caption: 'Data File Refused', icon: 'warning' },
    crossUnwritable: { text: 'Failed to write the new data file.', caption: 'Save Failure', icon: 'error' },
    // The page's own: the window has no seed entry, and a page can fail in ways a window cannot.
    seed: {
      text: 'You must enter a seed from 0 to 4294967295, or leave it empty.',
      caption: 'Invalid Seed',
      icon: 'warning',
    },
    pageFailure: {
      text: 'Something went wrong inside the simulator. Reload the page to start again.',
      caption: 'Simulator Failure',
      icon: 'error',
    },
    moduleFailure: {
      text: 'The simulator could not start in this browser.',
      caption: 'Simulator Failure',
      icon: 'error',
    },
  };

  const kFewestOffspring = 1;
  const kMostOffspring = 1000;

  const byId = (id) => document.getElementById(id);
  const controls = {
    main: byId('simulator'),
    status: byId('page-status'),
    dataFileGroup: byId('data-file-group'),
    dataFile: byId('data-file'),
    exampleFile: byId('example-file'),
    initialize: byId('initialize-simulation'),
    chosenFile: byId('chosen-file'),
    scientificName: byId('scientific-name'),
    commonName: byId('common-name'),
    chromosomeCount: byId('chromosome-count'),
    geneList: byId('gene-list'),
    parent1List: byId('parent1-list'),
    parent2List: byId('parent2-list'),
    offspringCount: byId('offspring-count'),
    seed: byId('seed'),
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
    nextGeneration: byId('next-generation'),
    nextParent1: byId('next-parent1'),
    nextParent2: byId('next-parent2'),
    newDataFile: byId('new-data-file'),
    writeAndLoad: byId('write-and-load'),
    nextGenerationCancel: byId('next-generation-cancel'),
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
  let chosen = null; // { name, bytes } of the data file chosen last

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

  // Shows one of kMessages as a modal box and resolves when the user dismisses it.
  function showMessage(message) {
    const box = controls.messageBox;
    const returnFocus = document.activeElement;
    controls.messageCaption.textContent = message.caption;
    controls.messageText.textContent = message.text;
    box.dataset.icon = message.icon;
    controls.messageButtons.replaceChildren();
    const ok = document.createElement('button');
    ok.type = 'submit';
    ok.value = 'ok';
    ok.textContent = 'OK';
    controls.messageButtons.append(ok);
    return new Promise((resolve) => {
      box.addEventListener(
        'close',
        () => {
          if (returnFocus && typeof returnFocus.focus === 'function') returnFocus.focus();
          resolve();
        },
        { once: true },
      );
      openModal(box);
      ok.focus();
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
        await showMessage(kMessages.pageFailure);
      }
    };
  }

  // ---- Listings ------------------------------------------------------------------------------------

  // A list box option shows its text with runs of blanks collapsed: the line's leading blanks and
  // inner runs are shown as no-break spaces so that it looks as the window's. The value keeps the line.
  function shownLine(line) {
    return line.replace(/^ +| {2,}/g, (blanks) => '\u00a0'.repeat(blanks.length));
  }

  // Replaces a list box's lines, in order.
  function fillList(list, lines) {
    const options = takeVector(lines).map((line) => {
      const option = document.createElement('option');
      option.value = line;
      option.textContent = shownLine(line);
      return option;
    });
    list.replaceChildren(...options);
  }

  function showLoaded() {
    const loaded = engine.loaded();
    controls.scientificName.value = loaded.scientificName;
    controls.commonName.value = loaded.commonName;
    controls.chromosomeCount.value = String(loaded.chromosomeCount);
    fillList(controls.geneList, loaded.geneLines);
    fillList(controls.parent1List, loaded.parent1Lines);
    fillList(controls.parent2List, loaded.parent2Lines);
  }

  // ---- The data file -------------------------------------------------------------------------------

  function ensureFolder(path) {
    if (!engine.FS.analyzePath(path).exists) engine.FS.mkdir(path);
  }

  async function initializeSimulation() {
    if (!engine) return;
    if (!chosen || !engine.initializeSimulation(chosen.name, chosen.bytes)) {
      announce(kMessages.dataFileFailure.text);
      await showMessage(kMessages.dataFileFailure);
      return;
    }
    showLoaded();
    // A load starts a new experiment: the results of the one before go, as in the window.
    controls.resultsList.replaceChildren();
    refreshStatistics();
    announce(`Data file ${chosen.name} loaded.`);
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
      announce(kMessages.dataFileFailure.text);
      await showMessage(kMessages.dataFileFailure);
      return;
    }
    chosen = { name, bytes };
    controls.chosenFile.textContent = `Chosen: ${name}`;
    await initializeSimulation();
  }

  function chooseFile(file) {
    // A file larger than the engine reads does not open: it is not read into the page at all.
    return choose(file.name, async () =>
      engine && file.size > engine.largestDataFile() ? null : new Uint8Array(await file.arrayBuffer()),
    );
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
    const name = controls.exampleFile.value;
    const example = (window.TOLVANE_EXAMPLES || []).find((candidate) => candidate.name === name);
    if (!example) return undefined;
    controls.dataFile.value = '';
    return choose(example.name, async () => decodeBase64(example.base64));
  }

  function onFilePicked() {
    const file = controls.dataFile.files && controls.dataFile.files[0];
    if (!file) return undefined;
    controls.exampleFile.value = '';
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
          await showMessage(kMessages.dataFileFailure);
          return;
        }
        controls.exampleFile.value = '';
        await chooseFile(file);
      }),
    );
  }

  // ---- The experiment ------------------------------------------------------------------------------

  // The seed entry: null when empty, undefined when it is no seed.
  function typedSeed() {
    const text = controls.seed.value.trim();
    if (text === '') return null;
    if (!/^[0-9]+$/.test(text)) return undefined;
    const value = Number(text);
    return value <= kLargestSeed ? value : undefined;
  }

  async function runExperiment() {
    if (!engine) return;
    const count = engine.offspringCount(controls.offspringCount.value);
    if (count < kFewestOffspring || count > kMostOffspring) {
      await showMessage(kMessages.offspringCount);
      return;
    }
    const seed = typedSeed();
    if (seed === undefined) {
      await showMessage(kMessages.seed);
      return;
    }
    if (engine.breedability() === engine.BreedingStatus.NotLoaded) {
      await showMessage(kMessages.notInitialized);
      return;
    }
    if (seed !== null) {
      // A seed starts the experiment afresh from the same data file, so that it repeats exactly.
      if (!chosen || !engine.initializeSimulationSeeded(chosen.name, chosen.bytes, seed)) {
        await showMessage(kMessages.dataFileFailure);
        return;
      }
      showLoaded();
    }
    if (engine.breedability() === engine.BreedingStatus.ParentsMismatch) {
      await showMessage(kMessages.parentsMismatch);
      return;
    }
    engine.runExperiment(count);
    fillList(controls.resultsList, engine.resultLines());
    refreshStatistics();
    announce(`Experimental Results: ${count} offspring bred.`);
  }

  // The name the download gets: what the user typed, without any folder.
  function downloadName(typed) {
    const name = typed.slice(0, kLongestReportName);
    return name.split(/[\\/]/).pop();
  }

  async function saveResults() {
    if (!engine) return;
    const typed = controls.outputFile.value;
    const name = downloadName(typed);
    if (typed === '' || name === '') {
      await showMessage(kMessages.fileName);
      return;
    }
    ensureFolder(kReportFolder);
    if (!engine.writeReport(kReportPath)) {
      await showMessage(kMessages.saveFailure);
      return;
    }
    download(takeFile(kReportPath), name);
    announce(`Results saved as ${name}.`);
  }

  // The bytes of one of the module's files, which is then removed.
  function takeFile(path) {
    const bytes = engine.FS.readFile(path);
    engine.FS.unlink(path);
    return bytes;
  }

  // Hands bytes to the browser as a downloaded file of that name.
  function download(bytes, name) {
    const url = URL.createObjectURL(new Blob([bytes], { type: 'text/plain' }));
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
    if (!engine) return;
    if (!engine.nextGenerationReady()) {
      await showMessage(kMessages.noOffspring);
      return;
    }
    fillList(controls.nextParent1, engine.nextGenerationLines(false));
    fillList(controls.nextParent2, engine.nextGenerationLines(true));
    controls.nextParent1.selectedIndex = engine.firstChoiceRow(false);
    controls.nextParent2.selectedIndex = engine.firstChoiceRow(true);
    openModal(controls.nextGeneration);
    controls.nextParent1.focus();
  }

  function closeNextGeneration() {
    controls.nextGeneration.close();
    controls.openNextGeneration.focus();
  }

  // Write and Load: writes the next cross's data file, downloads it and loads it as Initialize
  // Simulation loads a data file.
  async function writeAndLoad() {
    const typed = controls.newDataFile.value;
    const name = downloadName(typed);
    if (typed === '' || name === '') {
      await showMessage(kMessages.newDataFileName);
      return;
    }
    const row1 = controls.nextParent1.selectedIndex;
    const row2 = controls.nextParent2.selectedIndex;
    if (row1 < 0 || row2 < 0) {
      await showMessage(kMessages.chooseParents);
      return;
    }
    ensureFolder(kReportFolder);
    const outcome = engine.writeCross(row1, row2, kCrossPath);
    const problems = takeVector(outcome.problems);
    switch (outcome.result) {
      case engine.CrossResult.Written:
        break;
      case engine.CrossResult.Refused:
        await showMessage({
          ...kMessages.crossRefused,
          text: [kMessages.crossRefused.text, ...problems.map((problem) => `${problem}.`)].join('\n'),
        });
        return;
      case engine.CrossResult.SameAsDataFile:
        await showMessage(kMessages.sameAsDataFile);
        return;
      case engine.CrossResult.NoChoice:
        await showMessage(kMessages.chooseParents);
        return;
      default:
        await showMessage(kMessages.crossUnwritable);
        return;
    }
    const bytes = takeFile(kCrossPath);
    download(bytes, name);
    closeNextGeneration();
    controls.dataFile.value = '';
    controls.exampleFile.value = '';
    await choose(name, async () => bytes);
  }

  // ---- Statistics ----------------------------------------------------------------------------------

  const kSvg = 'http://www.w3.org/2000/svg';

  let statisticsTables = []; // the tables of the latest run, as plain objects

  function plainTables(view) {
    return takeVector(view.tables).map((table) => ({
      title: table.title,
      groups: takeVector(table.groups).map((group) => ({
        kind: group.kind,
        rows: takeVector(group.rows),
        sentence: group.sentence,
      })),
    }));
  }

  // Reads the latest run's statistics again, keeping the table in view where the same tables remain.
  function refreshStatistics() {
    if (!engine || controls.statistics.hidden) return;
    const view = engine.statistics();
    const earlier = controls.statisticsChoice.selectedIndex;
    const earlierTitles = statisticsTables.map((table) => table.title).join('\n');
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
    const same = earlierTitles === statisticsTables.map((table) => table.title).join('\n');
    controls.statisticsChoice.selectedIndex = same && earlier >= 0 ? earlier : 0;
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
      for (const row of group.rows) {
        const line = document.createElement('tr');
        const name = cell('th', row.name);
        name.scope = 'row';
        line.append(name, cell('td', String(row.observed), 'number'), cell('td', row.expectedText, 'number'));
        rows.push(line);
      }
      tests.push(cell('span', `${group.kind}: ${group.sentence}`, 'fit'));
    }
    controls.statisticsRows.replaceChildren(...rows);
    controls.statisticsTests.replaceChildren(...tests);
    drawChart(table);
  }

  function svgElement(name, attributes, text) {
    const element = document.createElementNS(kSvg, name);
    for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, String(value));
    if (text !== undefined) element.textContent = text;
    return element;
  }

  // A step of 1, 2 or 5 times a power of ten that gives about five grid lines up to `highest`.
  function gridStep(highest) {
    const rough = highest / 5;
    const power = 10 ** Math.floor(Math.log10(rough));
    for (const factor of [1, 2, 5, 10]) {
      if (factor * power >= rough) return Math.max(1, factor * power);
    }
    return Math.max(1, 10 * power);
  }

  // Bars of observed against expected counts, two for each class of the table shown.
  function drawChart(table) {
    const rows = table.groups.flatMap((group) => group.rows);
    const labelLines = Math.max(1, ...rows.map((row) => row.label.split('\n').length));
    const slot = 90;
    const left = 56;
    const top = 28;
    const plotHeight = 220;
    const bottom = 14 + 16 * labelLines;
    const width = left + slot * rows.length + 12;
    const height = top + plotHeight + bottom;
    const highest = Math.max(1, ...rows.flatMap((row) => [row.observed, row.expected]));
    const step = gridStep(highest);
    const ceiling = Math.ceil((highest * 1.05) / step) * step;
    const y = (value) => top + plotHeight - (value / ceiling) * plotHeight;
    const chart = controls.statisticsChart;
    chart.setAttribute('viewBox', `0 0 ${width} ${height}`);
    chart.style.maxWidth = `${width}px`;
    const parts = [];
    for (let value = 0; value <= ceiling; value += step) {
      parts.push(svgElement('line', { x1: left, x2: width - 8, y1: y(value), y2: y(value), class: 'grid' }));
      parts.push(svgElement('text', { x: left - 6, y: y(value) + 4, class: 'tick' }, String(value)));
    }
    parts.push(
      svgElement('text', { x: 14, y: top + plotHeight / 2, class: 'axis-title', transform: `rotate(-90 14 ${top + plotHeight / 2})` }, 'Offspring'),
    );
    rows.forEach((row, i) => {
      const x = left + slot * i + 12;
      const bar = (slot - 24) / 2;
      parts.push(svgElement('rect', { x, y: y(row.observed), width: bar, height: y(0) - y(row.observed), class: 'observed' }));
      parts.push(svgElement('rect', { x: x + bar, y: y(row.expected), width: bar, height: y(0) - y(row.expected), class: 'expected' }));
      const label = svgElement('text', { x: x + bar, y: top + plotHeight + 16, class: 'label' });
      row.label.split('\n').forEach((text, line) => {
        label.append(svgElement('tspan', { x: x + bar, dy: line === 0 ? 0 : 16 }, text));
      });
      parts.push(label);
    });
    parts.push(svgElement('rect', { x: left, y: 6, width: 12, height: 12, class: 'observed' }));
    parts.push(svgElement('text', { x: left + 16, y: 16, class: 'legend' }, 'Observed'));
    parts.push(svgElement('rect', { x: left + 100, y: 6, width: 12, height: 12, class: 'expected' }));
    parts.push(svgElement('text', { x: left + 116, y: 16, class: 'legend' }, 'Expected'));
    chart.replaceChildren(...parts);
    controls.statisticsChartDescription.textContent = rows
      .map((row) => `${row.name}: ${row.observed} observed, ${row.expectedText} expected`)
      .join('; ');
  }

  function toggleStatistics() {
    const open = controls.statistics.hidden;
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
    controls.dataFile.addEventListener('change', guarded(onFilePicked));
    controls.exampleFile.addEventListener('change', guarded(chooseExample));
    controls.initialize.addEventListener('click', guarded(initializeSimulation));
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
    acceptDrops();
    window.addEventListener('unhandledrejection', (event) => {
      event.preventDefault();
      console.error(event.reason);
      showMessage(kMessages.pageFailure);
    });
  }

  async function start() {
    wire();
    try {
      if (typeof createTolvaneModule !== 'function') throw new Error('the module script is missing');
      engine = await createTolvaneModule({
        // The page says what failed; the module's own text goes to the console only.
        printErr: (text) => console.error(text),
        onAbort: () => showMessage(kMessages.pageFailure),
      });
    } catch (error) {
      console.error(error);
      announce(kMessages.moduleFailure.text);
      await showMessage(kMessages.moduleFailure);
      return;
    }
    controls.main.setAttribute('aria-busy', 'false');
    controls.main.dataset.ready = 'true';
    announce('Choose a data file, or an example.');
  }

  start();
})();
