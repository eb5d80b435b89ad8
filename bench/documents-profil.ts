// Where the time of one documents measure goes: Chromium's sampling profile of the test page,
// functions by self time. Usage: bench/documents-profil [pdf|pdfChaud|csvExport|csvImport|impression]
// `pdfChaud` builds once before the profiler starts, so only warm builds are profiled.
import { ouvrirPageDocuments } from './outils/page-documents';

const APPELS: Record<string, string> = {
  pdf: 'window.__banc.pdf(500, 3)',
  pdfChaud: 'window.__banc.pdf(500, 3)',
  pdfPremierPhases: 'window.__banc.pdfPremierPhases(500)',
  csvExport: 'window.__banc.csvExport(2000)',
  csvImport: 'window.__banc.csvImport(2000)',
  impression: 'window.__banc.impression(500)',
};
const mesure = process.argv[2] ?? 'pdf';
const appel = APPELS[mesure];
if (!appel) throw new Error(`mesure inconnue : ${mesure} (${Object.keys(APPELS).join(', ')})`);

interface Noeud {
  id: number;
  children?: number[];
  callFrame: { functionName: string; url: string; lineNumber: number };
  hitCount?: number;
}

const { page, contexte, fermer } = await ouvrirPageDocuments(true);
try {
  if (mesure === 'pdfChaud') await page.evaluate(appel);
  const cdp = await contexte.newCDPSession(page);
  await cdp.send('Profiler.enable');
  await cdp.send('Profiler.setSamplingInterval', { interval: 200 });
  await cdp.send('Profiler.start');
  const debut = Date.now();
  await page.evaluate(appel);
  const duree = Date.now() - debut;
  const { profile } = (await cdp.send('Profiler.stop')) as { profile: { nodes: Noeud[]; samples: number[] } };
  const total = profile.samples.length;
  const parFonction = new Map<string, number>();
  for (const n of profile.nodes) {
    const fichier = n.callFrame.url.split('/').pop() ?? '';
    const cle = `${n.callFrame.functionName || '(anonyme)'}  ${fichier}:${n.callFrame.lineNumber + 1}`;
    parFonction.set(cle, (parFonction.get(cle) ?? 0) + (n.hitCount ?? 0));
  }
  console.log(`${mesure} : ${duree} ms au total, ${total} échantillons`);
  const nomDe = (n: Noeud) =>
    `${n.callFrame.functionName || '(anonyme)'}  ${n.callFrame.url.split('/').pop() ?? ''}:${n.callFrame.lineNumber + 1}`;
  const parents = new Map<number, Noeud>();
  for (const n of profile.nodes) for (const enfant of n.children ?? []) parents.set(enfant, n);
  const classees = [...parFonction].sort((a, b) => b[1] - a[1]);
  for (const [cle, n] of classees.slice(0, 30)) {
    console.log(`${((100 * n) / total).toFixed(1).padStart(5)} %  ${cle}`);
  }
  // Who calls the heaviest ones: the chain of callers, three deep, by samples.
  for (const [cle] of classees.slice(0, 8)) {
    const chaines = new Map<string, number>();
    for (const n of profile.nodes) {
      if (nomDe(n) !== cle || !n.hitCount) continue;
      const appelants: string[] = [];
      for (let p = parents.get(n.id); p && appelants.length < 3; p = parents.get(p.id)) appelants.push(nomDe(p));
      const chaine = appelants.join(' < ');
      chaines.set(chaine, (chaines.get(chaine) ?? 0) + n.hitCount);
    }
    console.log(`\n${cle} appelée par :`);
    for (const [chaine, n] of [...chaines].sort((a, b) => b[1] - a[1]).slice(0, 3)) {
      console.log(`  ${((100 * n) / total).toFixed(1).padStart(5)} %  ${chaine}`);
    }
  }
} finally {
  await fermer();
}
