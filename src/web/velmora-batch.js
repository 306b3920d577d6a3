// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// Answers a batch of velmora-solve cases with the web page's engine under
// Node: JSON lines on standard input, one answer line each on standard
// output, byte for byte what `velmora-solve --arithmetic portable --batch`
// writes.
//
//   node velmora-batch.js ENGINE [--separator C] --batch < cases > answers
//
// ENGINE is the engine the page holds (velmora-engine.js); the options are
// velmora-solve's, so that scripts run either the same way.
'use strict';

const fs = require('fs');
const path = require('path');

function usage(problem) {
  process.stderr.write(`velmora-batch: ${problem}\n` +
                       'usage: node velmora-batch.js ENGINE [--separator C] --batch < cases\n');
  process.exit(2);
}

function parseArguments(args) {
  if (args.length === 0) usage('no engine given');
  const options = {engine: path.resolve(args[0]), separator: null, batch: false};
  for (let i = 1; i < args.length; i++) {
    if (args[i] === '--batch') {
      options.batch = true;
    } else if (args[i] === '--separator' && i + 1 < args.length) {
      options.separator = args[++i];
    } else {
      usage(`unexpected ${args[i]}`);
    }
  }
  if (!options.batch) usage('only --batch is offered');
  return options;
}

// Where each line of the input begins and ends, as std::getline splits it:
// at each newline, with no empty line after a final newline.
function* lineBounds(bytes) {
  let start = 0;
  while (start < bytes.length) {
    let end = bytes.indexOf(0x0a, start);
    if (end < 0) end = bytes.length;
    yield [start, end];
    start = end + 1;
  }
}

async function main() {
  const options = parseArguments(process.argv.slice(2));
  const engine = await require(options.engine)();
  if (options.separator !== null) {
    const accepted = options.separator.length === 1 &&
                     engine.ccall('velmora_set_decimal_separator', 'boolean', ['number'],
                                  [options.separator.charCodeAt(0)]);
    if (!accepted) usage('the separator must be one printable ASCII character');
  }
  const input = fs.readFileSync(0);
  const buffer = engine._malloc(Math.max(input.length, 1));
  engine.writeArrayToMemory(input, buffer);
  const answer = engine.cwrap('velmora_answer_bytes', 'number', ['number', 'number']);
  const out = [];
  for (const [start, end] of lineBounds(input)) {
    out.push(engine.UTF8ToString(answer(buffer + start, end - start)), '\n');
  }
  engine._free(buffer);
  process.stdout.write(out.join(''));
}

main().catch((error) => {
  process.stderr.write(`velmora-batch: ${error.stack || error}\n`);
  process.exit(1);
});
