// The page's controls over the engine module. The page shows what the module returns and the window's
// messages; every listing and result line comes from the module.
'use strict';

(function () {
  // The module's file the report is written to, and handed to the browser from as a download.
  const kReportFolder = '/output';
  const kReportPath = '/output/report.txt';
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
  };

  let engine = null; // the module, once it has started
  let chosen = null; // { name, bytes } of the data file chosen last

  // ---- Message boxes -------------------------------------------------------------------------------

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
      if (typeof box.showModal === 'function') {
        box.showModal();
      } else {
        box.setAttribute('open', '');
      }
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
    const options = [];
    for (let i = 0; i < lines.size(); ++i) {
      const line = lines.get(i);
      const option = document.createElement('option');
      option.value = line;
      option.textContent = shownLine(line);
      options.push(option);
    }
    lines.delete();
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
    const bytes = engine.FS.readFile(kReportPath);
    engine.FS.unlink(kReportPath);
    const url = URL.createObjectURL(new Blob([bytes], { type: 'text/plain' }));
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
    announce(`Results saved as ${name}.`);
  }

  // ---- Start ---------------------------------------------------------------------------------------

  function wire() {
    fillExamples();
    controls.dataFile.addEventListener('change', guarded(onFilePicked));
    controls.exampleFile.addEventListener('change', guarded(chooseExample));
    controls.initialize.addEventListener('click', guarded(initializeSimulation));
    controls.runExperiment.addEventListener('click', guarded(runExperiment));
    controls.saveResults.addEventListener('click', guarded(saveResults));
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
