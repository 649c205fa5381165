// Checks .glb files with the glTF validator library:
//   node scripts/models/validate.js MODULES_DIR FILE...
// MODULES_DIR is the node_modules folder the library was installed into
// (scripts/models/install-validator.sh puts it in the build tree). Prints
// one line per file with its counts of errors and warnings, and the
// messages of its errors; exits 1 when any file has an error.
'use strict';
const fs = require('fs');
const path = require('path');

const [modules, ...files] = process.argv.slice(2);
if (!modules || files.length === 0) {
  console.error('usage: validate.js MODULES_DIR FILE...');
  process.exit(2);
}
const validator = require(path.resolve(modules, 'gltf-validator'));

async function check(file) {
  const bytes = new Uint8Array(fs.readFileSync(file));
  // A model must stand alone: any outside resource counts as missing.
  const report = await validator.validateBytes(bytes, {
    uri: path.basename(file),
    externalResourceFunction: () => Promise.reject(new Error('models carry no outside files')),
  });
  const { numErrors, numWarnings, messages } = report.issues;
  console.log(`${file}: ${numErrors} errors, ${numWarnings} warnings`);
  for (const m of messages)
    if (m.severity === 0) console.log(`  ${m.code} at ${m.pointer || '-'}: ${m.message}`);
  return numErrors;
}

(async () => {
  let errors = 0;
  for (const f of files) errors += await check(f);
  process.exit(errors > 0 ? 1 : 0);
})().catch((e) => {
  console.error(e.message);
  process.exit(2);
});
