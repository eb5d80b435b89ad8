// What the long tasks of a page are made of: Chromium's timeline trace (style, layout, paint,
// script, ...) and its sampling profile (which functions), both cut to the tasks over a limit.
import type { Browser, CDPSession, Page } from 'playwright-core';

interface EvenementTrace {
  name: string;
  ph: string;
  ts: number;
  dur?: number;
  pid: number;
  tid: number;
  args?: { name?: string; data?: { url?: string; functionName?: string } };
}

interface Noeud {
  id: number;
  parent?: number;
  children?: number[];
  callFrame: { functionName: string; url: string; lineNumber: number };
}

interface Profil {
  nodes: Noeud[];
  startTime: number;
  samples: number[];
  timeDeltas: number[];
}

const CATEGORIES = ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'v8.execute', 'blink', 'loading'];
const TACHES = new Set(['RunTask', 'ThreadControllerImpl::RunTask']);

const nomCadre = (n: Noeud) =>
  `${n.callFrame.functionName || '(anonyme)'} ${n.callFrame.url.split('/').pop() ?? ''}:${n.callFrame.lineNumber + 1}`;

/** Starts the trace and the profiler on a page; the answer stops both and prints the tasks over `limiteMs`. */
export async function profilerTaches(
  navigateur: Browser,
  page: Page,
  cdp: CDPSession,
  limiteMs = 50,
): Promise<() => Promise<void>> {
  await navigateur.startTracing(page, { categories: CATEGORIES });
  await cdp.send('Profiler.enable');
  await cdp.send('Profiler.setSamplingInterval', { interval: 500 });
  await cdp.send('Profiler.start');
  return async () => {
    const { profile } = (await cdp.send('Profiler.stop')) as { profile: Profil };
    const trace = JSON.parse((await navigateur.stopTracing()).toString('utf8')) as { traceEvents: EvenementTrace[] };
    imprimer(trace.traceEvents, profile, limiteMs * 1000);
  };
}

function imprimer(evenements: EvenementTrace[], profil: Profil, limite: number): void {
  const principaux = new Set(
    evenements
      .filter((e) => e.ph === 'M' && e.name === 'thread_name' && e.args?.name === 'CrRendererMain')
      .map((e) => `${e.pid}:${e.tid}`),
  );
  const fil = (e: EvenementTrace) => `${e.pid}:${e.tid}`;
  const completes = evenements
    .filter((e) => e.ph === 'X' && e.dur !== undefined && principaux.has(fil(e)))
    .sort((a, b) => a.ts - b.ts || (b.dur ?? 0) - (a.dur ?? 0));
  const longues = completes.filter((e) => TACHES.has(e.name) && (e.dur ?? 0) > limite);

  // Sample instants of the profile, on the trace's clock.
  const parId = new Map(profil.nodes.map((n) => [n.id, n]));
  for (const n of profil.nodes) for (const enfant of n.children ?? []) parId.get(enfant)!.parent = n.id;
  const instants: number[] = [];
  let t = profil.startTime;
  for (const delta of profil.timeDeltas) instants.push((t += delta));

  for (const tache of longues) {
    const fin = tache.ts + (tache.dur ?? 0);
    console.log(`\nTâche de ${((tache.dur ?? 0) / 1000).toFixed(0)} ms :`);
    // Self time per event name inside the task (a stack of open events).
    const propre = new Map<string, number>();
    const pile: EvenementTrace[] = [];
    const dedans = completes.filter((e) => fil(e) === fil(tache) && e.ts >= tache.ts && e.ts + (e.dur ?? 0) <= fin);
    for (const e of dedans) {
      while (pile.length > 0 && pile.at(-1)!.ts + (pile.at(-1)!.dur ?? 0) <= e.ts) pile.pop();
      const parent = pile.at(-1);
      if (parent) propre.set(parent.name, (propre.get(parent.name) ?? 0) - (e.dur ?? 0));
      propre.set(e.name, (propre.get(e.name) ?? 0) + (e.dur ?? 0));
      pile.push(e);
    }
    for (const [nom, us] of [...propre].sort((a, b) => b[1] - a[1]).slice(0, 12)) {
      if (us >= 1000) console.log(`  ${(us / 1000).toFixed(1).padStart(7)} ms  ${nom}`);
    }
    // Functions by self time, and the application's frames that hold the most time.
    const parFonction = new Map<string, number>();
    const parAppelant = new Map<string, number>();
    let echantillons = 0;
    profil.samples.forEach((id, i) => {
      if (instants[i] < tache.ts || instants[i] > fin) return;
      echantillons += 1;
      const n = parId.get(id)!;
      parFonction.set(nomCadre(n), (parFonction.get(nomCadre(n)) ?? 0) + 1);
      const vus = new Set<string>();
      for (let p: Noeud | undefined = n; p; p = p.parent !== undefined ? parId.get(p.parent) : undefined) {
        if (!p.callFrame.url.includes('/assets/index') || vus.has(nomCadre(p))) continue;
        vus.add(nomCadre(p));
        parAppelant.set(nomCadre(p), (parAppelant.get(nomCadre(p)) ?? 0) + 1);
      }
    });
    if (echantillons === 0) continue;
    console.log(`  profil : ${echantillons} échantillons ; fonctions (temps propre) :`);
    for (const [nom, k] of [...parFonction].sort((a, b) => b[1] - a[1]).slice(0, 12)) {
      console.log(`  ${((100 * k) / echantillons).toFixed(0).padStart(5)} %  ${nom}`);
    }
    console.log('  cadres de l’application (temps total) :');
    for (const [nom, k] of [...parAppelant].sort((a, b) => b[1] - a[1]).slice(0, 15)) {
      console.log(`  ${((100 * k) / echantillons).toFixed(0).padStart(5)} %  ${nom}`);
    }
  }
}
