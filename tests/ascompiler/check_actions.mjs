// Reads blocks of SWF action records with the independent avm1-parser and
// reports, per block, whether every record reads, no end flag is inside and
// every branch lands on a record start.
// Usage: node check_actions.mjs <node_modules dir> <file with one hex block per line>
// Prints one line per block: "ok <records>" or "error <message>".
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { pathToFileURL } from "node:url";

const [npmDir, file] = process.argv.slice(2);
const { Avm1Parser, parseCfg } = await import(pathToFileURL(join(npmDir, "avm1-parser", "lib", "index.mjs")).href);

const END = 0, RAW = 256, ERROR = 257, JUMP = 153, IF = 157;

function check(bytes) {
  const parser = new Avm1Parser(bytes);
  const starts = new Set();
  const branches = [];
  let records = 0;
  while (parser.getBytePos() < bytes.length) {
    const at = parser.getBytePos();
    starts.add(at);
    const action = parser.readNext();
    if (action.action === END) return `end flag at byte ${at}`;
    if (action.action === RAW) return `unknown action ${action.code} at byte ${at}`;
    if (action.action === ERROR) return `unreadable action at byte ${at}: ${action.error}`;
    if (action.action === JUMP || action.action === IF) branches.push([at, parser.getBytePos() + action.offset]);
    records++;
  }
  if (parser.getBytePos() !== bytes.length) return "records run past the end";
  for (const [at, target] of branches) {
    if (target !== bytes.length && !starts.has(target)) return `branch at byte ${at} lands at ${target}`;
  }
  try {
    parseCfg(bytes);
  } catch (e) {
    return `no control-flow graph: ${e}`;
  }
  return records;
}

for (const line of readFileSync(file, "utf8").split("\n")) {
  if (line.trim() === "") continue;
  let result;
  try {
    result = check(Uint8Array.from(Buffer.from(line.trim(), "hex")));
  } catch (e) {
    result = `exception: ${e}`;
  }
  console.log(typeof result === "number" ? `ok ${result}` : `error ${result}`);
}
