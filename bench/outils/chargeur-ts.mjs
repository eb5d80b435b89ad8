// Lets node run the TypeScript benchmarks and the test helpers they share: each .ts module is
// stripped of its types by the TypeScript compiler of the project when it is loaded.
import { readFile } from 'node:fs/promises';
import { fileURLToPath } from 'node:url';
import ts from 'typescript';

export async function resolve(specifier, context, suivant) {
  try {
    return await suivant(specifier, context);
  } catch (erreur) {
    // Imports between TypeScript modules name them without their extension.
    if (/^\.{0,2}\//.test(specifier) && !specifier.endsWith('.ts')) return suivant(`${specifier}.ts`, context);
    throw erreur;
  }
}

export async function load(url, context, suivant) {
  // The application imports JSON without an import attribute, as Vite allows.
  if (url.startsWith('file:') && url.endsWith('.json')) {
    return suivant(url, { ...context, importAttributes: { ...context.importAttributes, type: 'json' } });
  }
  if (!url.endsWith('.ts')) return suivant(url, context);
  const source = await readFile(fileURLToPath(url), 'utf8');
  const { outputText } = ts.transpileModule(source, {
    fileName: fileURLToPath(url),
    compilerOptions: { module: ts.ModuleKind.ESNext, target: ts.ScriptTarget.ES2022, verbatimModuleSyntax: false },
  });
  return { format: 'module', source: outputText, shortCircuit: true };
}
