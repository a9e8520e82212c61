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
  let ownGetUrl2 = false;
  while (parser.getBytePos() < bytes.length) {
    const at = parser.getBytePos();
    starts.add(at);
    let action;
    try {
      action = parser.readNext();
    } catch (e) {
      // avm1-parser reads the GetURL2 flag byte in the order the format
      // document's table lists the fields (method in the top bits); players
      // read LoadVariables from bit 7, LoadTarget from bit 6 and the method
      // from bits 0-1, as the compiler writes it. Check that byte here.
      if (bytes[at] !== 0x9a || bytes[at + 1] !== 1 || bytes[at + 2] !== 0) throw e;
      const flags = bytes[at + 3];
      if ((flags & 0x3c) !== 0 || (flags & 3) === 3) return `bad GetURL2 flags ${flags} at byte ${at}`;
      parser.skipFrom(at, 1);
      action = { action: 0x9a };
      ownGetUrl2 = true;
    }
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
  // The control-flow reader stumbles over the same flag byte.
  if (!ownGetUrl2) try {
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
