// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// What the page does: it loads the engine, runs each panel's operation when
// its button is pressed, writes the results into the panel's fields, shows a
// failure in the failure dialog, tells screen readers what was written,
// types the decimal separator from the keypad, and shows the information
// dialog with a picture of the tools the engine was built with.
'use strict';

(function velmoraPage() {
  const root = document.documentElement;
  const byId = (id) => document.getElementById(id);

  const clientArea = byId('ClientArea');
  const announcement = byId('announcement');
  const engineStatus = byId('engine-status');
  const failureBox = byId('failure-box');
  const failureMessage = byId('failure-message');
  const failureOk = byId('failure-ok');
  const information = byId('information');
  const informationClose = byId('information-close');
  const informationOpener = document.querySelector('[aria-controls="information"]');
  const toolsPicture = byId('Form3-Image1');

  // The decimal separator the fields are read and written with.
  let separator = '.';
  // The engine once it is ready: its calls, and the operation of each button.
  let engine = null;

  // --- The decimal separator ----------------------------------------------

  // The decimal separator of `language`, if it is one printable ASCII
  // character (the engine takes no other); otherwise '.'.
  function languageSeparator(language) {
    try {
      const parts = new Intl.NumberFormat(language).formatToParts(1.5);
      const decimal = parts.find((part) => part.type === 'decimal');
      if (decimal && /^[\x21-\x7e]$/.test(decimal.value)) return decimal.value;
    } catch (error) {
      // A language tag that Intl does not know: the default separator.
    }
    return '.';
  }

  // The keypad's decimal key types the separator, whichever character the
  // keyboard layout gives the key, as desktop calculators do. Without Num
  // Lock the key is Delete, and stays so.
  function typeSeparatorFromKeypad(event) {
    const field = event.target;
    if (event.code !== 'NumpadDecimal' || event.key.length !== 1) return;
    if (!(field instanceof HTMLInputElement) || field.type !== 'text') return;
    if (event.ctrlKey || event.altKey || event.metaKey) return;
    event.preventDefault();
    // As typing: into the field's undo history, with an input event.
    if (!document.execCommand('insertText', false, separator)) {
      field.setRangeText(separator, field.selectionStart, field.selectionEnd, 'end');
      field.dispatchEvent(new InputEvent('input', {
        bubbles: true, inputType: 'insertText', data: separator,
      }));
    }
  }

  // --- Announcements --------------------------------------------------------

  // Says `message` politely. A new text node each time, so that the same
  // message twice in a row is said twice.
  function announce(message) {
    announcement.replaceChildren(document.createTextNode(message));
  }

  // --- The failure dialog -----------------------------------------------------

  let pressedButton = null;

  function showFailure(message, button) {
    failureMessage.textContent = message;
    pressedButton = button;
    failureBox.showModal();
    failureOk.focus();
  }

  // Closed by its button, Enter or Escape: back to the button that failed.
  // At once when closed by its button; the close event, which Escape's
  // closing also sends, comes a moment later.
  function returnFromFailure() {
    if (pressedButton) pressedButton.focus();
    pressedButton = null;
  }

  failureOk.addEventListener('click', () => {
    failureBox.close();
    returnFromFailure();
  });
  failureBox.addEventListener('close', returnFromFailure);
  // A held Enter would repeat on the dialog's button and close the dialog as
  // soon as it opened.
  failureOk.addEventListener('keydown', (event) => {
    if (event.repeat) event.preventDefault();
  });

  // --- Running an operation --------------------------------------------------

  function has(object, key) {
    return Object.prototype.hasOwnProperty.call(object, key);
  }

  // Reads the panel's input fields, asks the engine, writes each result into
  // its field in the order the operation writes them, announces them, and
  // shows the failure, if any, after what was written before it. The live
  // region then says the results and the failure, so that a result written
  // before the failure is heard too.
  function runOperation(operation, button) {
    const request = {op: operation.command};
    for (const input of operation.inputs) {
      request[input.quantity] = byId(input.field).value;
    }
    let answer;
    try {
      answer = JSON.parse(engine.answer(JSON.stringify(request)));
    } catch (error) {
      answer = {error: String(error)};
    }
    const written = [];
    for (const result of operation.results) {
      if (!has(answer, result.quantity)) continue;
      byId(result.field).value = answer[result.quantity];
      written.push(`${result.quantity} = ${answer[result.quantity]}`);
      announce(written.join('; '));
    }
    const failure = has(answer, 'failure') ? answer.failure : answer.error;
    if (typeof failure === 'string') {
      announce(written.concat(failure).join('; '));
      showFailure(failure, button);
    }
  }

  // --- The engine ---------------------------------------------------------------

  // Every button, panel and field of the engine's table must be on the page,
  // each field and button inside its panel.
  function checkOperations(operations) {
    for (const operation of operations) {
      const panel = byId(operation.panel);
      const button = byId(operation.button);
      if (!panel || !button || !panel.contains(button)) {
        throw new Error(`${operation.button} is not a button of ${operation.panel}`);
      }
      for (const field of operation.inputs.concat(operation.results)) {
        const element = byId(field.field);
        if (!(element instanceof HTMLInputElement) || !panel.contains(element)) {
          throw new Error(`${field.field} is not a field of ${operation.panel}`);
        }
      }
    }
  }

  function bindEngine(module) {
    const operations = JSON.parse(module.ccall('velmora_operations', 'string', [], []));
    checkOperations(operations);
    const setSeparator = module.cwrap('velmora_set_decimal_separator', 'boolean', ['number']);
    const wanted = languageSeparator(navigator.language);
    separator = setSeparator(wanted.charCodeAt(0)) ? wanted : '.';
    return {
      answer: module.cwrap('velmora_answer', 'string', ['string']),
      builtWith: module.ccall('velmora_built_with', 'string', [], []),
      operationOf: new Map(operations.map((operation) => [operation.button, operation])),
    };
  }

  function startEngine() {
    if (typeof VelmoraEngine !== 'function') {
      return Promise.reject(new Error('VelmoraEngine no está en la página'));
    }
    return VelmoraEngine().then(bindEngine);
  }

  const engineReady = startEngine();
  engineReady.then((ready) => {
    engine = ready;
    drawToolsCredit(toolsPicture, engine.builtWith);
    root.dataset.engine = 'ready';
  }, (error) => {
    const reason = (error && error.message) || String(error);
    engineStatus.textContent =
      `No se ha podido cargar el motor de cálculo; los botones no calculan. (${reason})`;
    engineStatus.hidden = false;
    drawToolsCredit(toolsPicture, null);
    root.dataset.engine = 'failed';
  });

  // A click, or Enter or Space, on a panel's button. Once the engine is
  // ready the operation runs at once; a click before waits for it.
  clientArea.addEventListener('click', (event) => {
    const button = event.target.closest('button');
    if (!button || !clientArea.contains(button)) return;
    const run = () => {
      const operation = engine.operationOf.get(button.id);
      if (operation) runOperation(operation, button);
    };
    if (engine) {
      run();
    } else {
      engineReady.then(run, () => {});
    }
  });

  document.addEventListener('keydown', typeSeparatorFromKeypad);

  // --- The information dialog --------------------------------------------------

  informationOpener.addEventListener('click', () => {
    information.showModal();
    informationClose.focus();
  });
  // Back to the menu bar's button when closed, by its button or by Escape.
  informationClose.addEventListener('click', () => {
    information.close();
    informationOpener.focus();
  });
  information.addEventListener('close', () => informationOpener.focus());

  // --- The tool-credit picture ------------------------------------------------

  const SVG = 'http://www.w3.org/2000/svg';
  const CREDIT = {
    width: 445,
    height: 342,
    page: '#ece9e2',
    navy: '#1f3a5f',
    paleBlue: '#c9d6e6',
    grey: '#505050',
    rule: '#9aa6b4',
    title: 'Velmora',
    subtitle: 'Herramientas con las que se ha hecho esta página',
    footnote: 'Motor de cálculo compilado con',
    missing: 'El motor de cálculo no se ha cargado.',
  };
  // What each tool did, by the name the engine gives it.
  const TOOL_ROLES = {
    emscripten: 'Compilación del motor de cálculo a WebAssembly',
    clang: 'Compilador de C++ del motor de cálculo',
  };

  // The tools named in the engine's text "Emscripten 3.1.6 (clang 14.0.6)":
  // each with its version; the whole text as one tool if it reads otherwise.
  function toolsOf(builtWith) {
    const match = /^(\S+)\s+(\S+)\s*(?:\((\S+)\s+(.*?)\s*\))?\s*$/.exec(builtWith);
    if (!match) return [{tool: builtWith, version: ''}];
    const tools = [{tool: match[1], version: match[2]}];
    if (match[3]) tools.push({tool: match[3], version: match[4]});
    return tools;
  }

  // A line of text, shrunk to fit `width` by an estimate of Liberation
  // Sans' widths (the picture is drawn before it is first seen, when no
  // text can be measured).
  function svgText(parent, x, y, size, words, fill, options = {}) {
    const text = document.createElementNS(SVG, 'text');
    const estimate = words.length * size * 0.56;
    const fitted = options.width && estimate > options.width
      ? Math.max(8, size * options.width / estimate) : size;
    text.setAttribute('x', x);
    text.setAttribute('y', y);
    text.setAttribute('font-size', fitted.toFixed(1));
    text.setAttribute('fill', fill);
    if (options.bold) text.setAttribute('font-weight', 'bold');
    text.textContent = words;
    parent.appendChild(text);
  }

  function svgRect(parent, x, y, width, height, fill) {
    const rect = document.createElementNS(SVG, 'rect');
    for (const [name, value] of Object.entries({x, y, width, height, fill})) {
      rect.setAttribute(name, value);
    }
    parent.appendChild(rect);
  }

  // Draws the picture that names the tools of `builtWith` (null: the engine
  // did not load) into `box`, and describes it for screen readers.
  function drawToolsCredit(box, builtWith) {
    if (!box) return;
    const svg = document.createElementNS(SVG, 'svg');
    svg.setAttribute('viewBox', `0 0 ${CREDIT.width} ${CREDIT.height}`);
    svg.setAttribute('width', CREDIT.width);
    svg.setAttribute('height', CREDIT.height);
    svg.setAttribute('font-family', '"Liberation Sans", Arial, sans-serif');
    svg.setAttribute('aria-hidden', 'true');
    svgRect(svg, 0, 0, CREDIT.width, CREDIT.height, CREDIT.page);
    svgRect(svg, 0, 0, CREDIT.width, 65, CREDIT.navy);
    svgText(svg, 24, 34, 24, CREDIT.title, '#fff', {bold: true});
    svgText(svg, 24, 54, 14, CREDIT.subtitle, CREDIT.paleBlue, {width: 400});
    svgText(svg, 36, 92, 13, 'Herramienta', CREDIT.navy, {bold: true});
    svgText(svg, 200, 92, 13, 'Versión', CREDIT.navy, {bold: true});
    svgRect(svg, 36, 100, 372, 1, CREDIT.rule);
    const tools = builtWith === null ? [] : toolsOf(builtWith);
    const described = [`${CREDIT.title}. ${CREDIT.subtitle}.`];
    let baseline = 118;
    for (const {tool, version} of tools) {
      const role = TOOL_ROLES[tool.toLowerCase()] || '';
      svgText(svg, 36, baseline, 17, tool, CREDIT.navy, {bold: true, width: 156});
      svgText(svg, 200, baseline, 17, version, '#000', {width: 229});
      if (role) svgText(svg, 36, baseline + 17, 12, role, CREDIT.grey, {width: 393});
      described.push(`${tool}: ${version}${role ? `, ${role}` : ''}.`);
      baseline += 46;
    }
    svgRect(svg, 36, 296, 372, 1, CREDIT.rule);
    const footnote = builtWith === null ? CREDIT.missing : `${CREDIT.footnote} ${builtWith}`;
    svgText(svg, 36, 318, 12, footnote, CREDIT.grey, {width: 393});
    described.push(footnote.endsWith('.') ? footnote : `${footnote}.`);
    const frame = document.createElementNS(SVG, 'rect');
    for (const [name, value] of Object.entries({
      x: 0.5, y: 0.5, width: CREDIT.width - 1, height: CREDIT.height - 1,
      fill: 'none', stroke: CREDIT.navy,
    })) {
      frame.setAttribute(name, value);
    }
    svg.appendChild(frame);
    box.replaceChildren(svg);
    describe(box, described.join(' '));
  }

  function describe(element, description) {
    const id = `${element.id}-description`;
    let text = byId(id);
    if (!text) {
      text = document.createElement('span');
      text.id = id;
      text.hidden = true;
      element.after(text);
      element.setAttribute('aria-describedby', id);
    }
    text.textContent = description;
  }
})();
