// Measures, run after run (interleaved), the time from starting the desktop host to its page's
// load event, and the idle memory (PSS) of its whole process tree; the same for headless
// Chromium on a fresh profile loading dist/ from 127.0.0.1. Prints medians and ratios.
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import {
  arbre,
  attendre,
  ouvrirSession,
  portLibre,
  profilTemporaire,
  terminer,
  vivant,
} from '../pilotage/fenetre/pilote';
import { CHROMIUM, DRAPEAUX_CHROMIUM } from '../pilotage/navigateur/navigateur';
import { demarrerServeur } from '../pilotage/navigateur/serveur';

const TOURS = Math.max(5, Number(process.argv[2] ?? 7));
// Time for the engines to finish their start-up work before memory is read.
const REPOS_MS = 3000;

interface Mesure {
  chargementMs: number;
  pssMo: number;
}

const maintenant = () => performance.timeOrigin + performance.now();
const pause = (ms: number) => new Promise((r) => setTimeout(r, ms));

/** Sum of the proportional set sizes of a process and all its descendants, in MB. */
function pssArbre(racine: number): number {
  let ko = 0;
  for (const pid of arbre(racine)) {
    try {
      const ligne = /^Pss:\s+(\d+) kB/m.exec(readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8'));
      ko += Number(ligne?.[1] ?? 0);
    } catch {
      // A process that ended meanwhile holds nothing.
    }
  }
  return ko / 1024;
}

// The page's load event in epoch milliseconds, as the page's own clock saw it.
const SCRIPT_CHARGEMENT = `const n = performance.getEntriesByType('navigation')[0];
  return n && n.loadEventEnd > 0 ? performance.timeOrigin + n.loadEventEnd : 0;`;

async function mesurerHote(): Promise<Mesure> {
  const profil = profilTemporaire();
  const session = await ouvrirSession(profil.env);
  try {
    const charge = await attendre('chargement de la page', async () => {
      const t = await session.script<number>(SCRIPT_CHARGEMENT);
      return t > 0 ? t : undefined;
    });
    await pause(REPOS_MS);
    return { chargementMs: charge - session.demandeeA, pssMo: pssArbre(session.pidHote) };
  } finally {
    await session.fermer();
    profil.supprimer();
  }
}

async function mesurerChromium(url: string): Promise<Mesure> {
  const profil = mkdtempSync(join(tmpdir(), 'korvex-bench-chromium-'));
  const port = await portLibre();
  const debut = maintenant();
  const processus = spawn(
    CHROMIUM,
    [
      ...DRAPEAUX_CHROMIUM,
      `--user-data-dir=${profil}`,
      `--remote-debugging-port=${port}`,
      '--window-size=1200,800',
      url,
    ],
    { stdio: 'ignore' },
  );
  const pid = processus.pid as number;
  try {
    await attendre('Chromium répond', async () => {
      try {
        return (await fetch(`http://127.0.0.1:${port}/json/version`)).ok ? true : undefined;
      } catch {
        return undefined;
      }
    });
    const navigateur = await chromium.connectOverCDP(`http://127.0.0.1:${port}`);
    const page = await attendre('onglet de Chromium', () => navigateur.contexts()[0]?.pages()[0]);
    const charge = await attendre('chargement de la page', async () => {
      const t = await page.evaluate(`(() => { ${SCRIPT_CHARGEMENT} })()`).catch(() => 0);
      return typeof t === 'number' && t > 0 ? t : undefined;
    });
    await pause(REPOS_MS);
    const pssMo = pssArbre(pid);
    await navigateur.close().catch(() => undefined);
    return { chargementMs: charge - debut, pssMo };
  } finally {
    const descendants = arbre(pid);
    await terminer(pid);
    for (const p of descendants) {
      await attendre(`fin du processus ${p}`, () => (vivant(p) ? undefined : true), 10_000).catch(() => terminer(p));
    }
    rmSync(profil, { recursive: true, force: true });
  }
}

const mediane = (valeurs: number[]) => {
  const triees = [...valeurs].sort((a, b) => a - b);
  const milieu = Math.floor(triees.length / 2);
  return triees.length % 2 ? triees[milieu] : (triees[milieu - 1] + triees[milieu]) / 2;
};

const serveur = await demarrerServeur();
const hote: Mesure[] = [];
const reference: Mesure[] = [];
try {
  for (let tour = 1; tour <= TOURS; tour++) {
    hote.push(await mesurerHote());
    reference.push(await mesurerChromium(serveur.url));
    const [h, c] = [hote.at(-1) as Mesure, reference.at(-1) as Mesure];
    console.log(
      `tour ${tour}/${TOURS} : fenêtre ${h.chargementMs.toFixed(0)} ms, ${h.pssMo.toFixed(0)} Mio ; ` +
        `Chromium ${c.chargementMs.toFixed(0)} ms, ${c.pssMo.toFixed(0)} Mio`,
    );
  }
} finally {
  await serveur.fermer();
}

const [chargeHote, chargeRef] = [
  mediane(hote.map((m) => m.chargementMs)),
  mediane(reference.map((m) => m.chargementMs)),
];
const [pssHote, pssRef] = [mediane(hote.map((m) => m.pssMo)), mediane(reference.map((m) => m.pssMo))];
const verdict = (ok: boolean) => (ok ? 'atteint' : 'MANQUÉ');
console.log(`\nMédianes sur ${TOURS} tours (démarrage → événement load ; PSS de l'arbre de processus au repos)`);
console.log(
  `chargement : fenêtre ${chargeHote.toFixed(0)} ms, Chromium ${chargeRef.toFixed(0)} ms, ` +
    `rapport ${(chargeHote / chargeRef).toFixed(2)} (objectif ≤ 0,70 et < 800 ms : ` +
    `${verdict(chargeHote / chargeRef <= 0.7 && chargeHote < 800)})`,
);
console.log(
  `mémoire    : fenêtre ${pssHote.toFixed(0)} Mio, Chromium ${pssRef.toFixed(0)} Mio, ` +
    `rapport ${(pssHote / pssRef).toFixed(2)} (objectif ≤ 0,80 et < 300 Mio : ` +
    `${verdict(pssHote / pssRef <= 0.8 && pssHote < 300)})`,
);
