// A phone's sign-in alone, against the command harness's sharing server (no desktop window):
// Chromium at 390×844 under a host name mapped to 127.0.0.1 (not a secure context, as on a
// shop's Wi-Fi), 2 000 records in each of the five modules, CPU throttled 6×; the page's long
// tasks from the sign-in button until the dashboard counts the 10 000 records. The buttons are
// tapped, as on a phone; with `souris`, clicked with the mouse, whose pointer then rests over
// the new page and makes the browser hit-test and restyle it under the pointer.
// Usage: bench/connexion-telephone [sign-ins, default 5] [profil] [souris]
import { loadavg } from 'node:os';
import { chromium } from 'playwright-core';
import { snapshotPartage } from './snapshot-partage.mjs';
import { profilerTaches } from './outils/profil-taches';
import { CHROMIUM, DRAPEAUX_CHROMIUM, reglesResolution, TAILLE_TELEPHONE } from '../pilotage/navigateur/navigateur';
import { parId } from '../pilotage/navigateur/actions';
import { compteCollaborateur, demarrerPartage, snapshot } from '../pilotage/navigateur/partage';

const CONNEXIONS = Math.max(1, Number(process.argv[2] ?? 5));
const PROFIL = process.argv.slice(3).includes('profil');
const SOURIS = process.argv.slice(3).includes('souris');
const NOM_LOCAL = 'atelier-korvex.test';
const COMPTE = { id: 'c-awa', identifiant: 'awa', nomComplet: 'Awa Mbemba', role: 'gestionnaire', pin: '135790' };
const charge = () =>
  loadavg()
    .map((x) => x.toFixed(2))
    .join(' ');
const mediane = (valeurs: number[]) => [...valeurs].sort((a, b) => a - b)[Math.floor(valeurs.length / 2)];

const { tables } = snapshotPartage({ parTable: 2_000 });
const total = Object.values(tables).flat().length;
const serveur = await demarrerPartage(
  snapshot({
    structure: { nomOrganisme: 'Plomberie Kinoise', paysCode: 'CG', devise: 'XAF' },
    comptes: [compteCollaborateur(COMPTE)],
    tables,
  }),
);
const navigateur = await chromium.launch({
  executablePath: CHROMIUM,
  headless: true,
  args: [...DRAPEAUX_CHROMIUM, reglesResolution(`MAP ${NOM_LOCAL} 127.0.0.1`), '--no-proxy-server'],
});
try {
  const adresse = new URL(serveur.url);
  adresse.hostname = NOM_LOCAL;
  console.log(
    `Téléphone, ${total} fiches, CPU ralenti 6×, ${SOURIS ? 'clics à la souris' : 'boutons touchés'} ; charge ${charge()}`,
  );
  const durees: number[] = [];
  const plusLongues: number[] = [];
  for (let i = 1; i <= CONNEXIONS; i++) {
    const contexte = await navigateur.newContext({ viewport: TAILLE_TELEPHONE, hasTouch: true, locale: 'fr-FR' });
    const page = await contexte.newPage();
    await page.goto(adresse.href);
    const toucher = (id: string) => (SOURIS ? parId(page, id).click() : parId(page, id).tap());
    await toucher('onglet-connexion-directe');
    await parId(page, 'wifi-login-identifiant').fill(COMPTE.identifiant);
    await parId(page, 'wifi-login-pin').fill(COMPTE.pin);
    await page.evaluate(() => {
      const w = window as unknown as { korvexTaches: number[][] };
      w.korvexTaches = [];
      new PerformanceObserver((liste) => {
        for (const e of liste.getEntries()) w.korvexTaches.push([e.startTime, e.duration]);
      }).observe({ type: 'longtask' });
    });
    const cdp = await contexte.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 6 });
    const arreterProfil = PROFIL && i === 1 ? await profilerTaches(navigateur, page, cdp) : undefined;
    const clic = await page.evaluate(() => performance.now());
    await toucher('btn-connexion-collaborateur-wifi');
    await page.waitForFunction(
      (n) => Number(document.querySelector('[data-testid="kpi-total-fiches"]')?.textContent?.replace(/\D/g, '')) >= n,
      total,
      { timeout: 120_000, polling: 200 },
    );
    const fin = await page.evaluate(() => performance.now());
    await arreterProfil?.();
    const taches = await page.evaluate(() => (window as unknown as { korvexTaches: number[][] }).korvexTaches);
    durees.push(fin - clic);
    plusLongues.push(Math.max(0, ...taches.map(([, d]) => d)));
    console.log(
      `connexion ${i}/${CONNEXIONS} : ${((fin - clic) / 1000).toFixed(2)} s, plus longue tâche ` +
        `${plusLongues.at(-1)!.toFixed(0)} ms ; tâches de plus de 50 ms (début après le clic : durée, ms) : ` +
        taches.map(([debut, duree]) => `${(debut - clic).toFixed(0)}:${duree.toFixed(0)}`).join(' '),
    );
    await contexte.close();
  }
  console.log(
    `Connexion directe : médiane ${(mediane(durees) / 1000).toFixed(2)} s, plus longue tâche médiane ` +
      `${mediane(plusLongues).toFixed(0)} ms, max ${Math.max(...plusLongues).toFixed(0)} ms (objectif ≤ 100 ms) ; charge ${charge()}`,
  );
} finally {
  await navigateur.close();
  await serveur.fermer();
}
