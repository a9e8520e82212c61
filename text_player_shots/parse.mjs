
const [modules, ...files] = process.argv.slice(2);
const { parseSwf } = await import(modules + "/swf-parser/lib/index.mjs");
const { readFileSync } = await import("fs");
for (const file of files) {
  const movie = parseSwf(new Uint8Array(readFileSync(file)));
  for (const tag of movie.tags) console.log(`${tag.type}`);
}
