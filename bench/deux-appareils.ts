// Two devices on loopback, with 2 000 records per module (10 000) in the principal's store:
// 1. the CPU of the desktop window's process tree while nobody changes anything, sharing off
//    then on (the principal pulls every 2 s and pushes only after a change);
// 2. a phone's first-access sign-in (four PBKDF2 hashes off the page's thread) with Chromium's
//    CPU throttled 6×, from the button to the dashboard, with the longest task of the page;
// 3. a change saved on the phone until it is in the principal's store (the host's event starts
//    the principal's pull; only the changed records are pushed back through the bridge).
// The bridge's bytes per change and the host's time per push are printed after it by
// bench/navigateur/pont.mesure.ts (run by bench/deux-appareils).
// The phone opens the invitation under a host name mapped to 127.0.0.1: not a secure context.
// Usage: bench/deux-appareils [seconds of CPU measure, default 20] [phone changes, default 15] [profil]
// With "profil", the first sign-in is also traced and its long tasks taken apart.
import { readFileSync } from 'node:fs';
import { loadavg } from 'node:os';
import { chromium, type Page } from 'playwright-core';
import { snapshotPartage } from './snapshot-partage.mjs';
import { profilerTaches } from './outils/profil-taches';
import { fenetrePrincipale, parTestId } from '../pilotage/fenetre/fenetre-principale';
import { arbre, attendre, ouvrirSession, profilTemporaire } from '../pilotage/fenetre/pilote';
import { CHROMIUM, DRAPEAUX_CHROMIUM, reglesResolution, TAILLE_TELEPHONE } from '../pilotage/navigateur/navigateur';
import { champ, enregistrer, ouvrirModule, parId, remplirChamp } from '../pilotage/navigateur/actions';

const SECONDES_CPU = Math.max(5, Number(process.argv[2] ?? 20));
const CHANGEMENTS = Math.max(5, Number(process.argv[3] ?? 15));
const PROFIL = process.argv[4] === 'profil';
const CONNEXIONS = 3;
const PAR_MODULE = 2_000;
const NOM_LOCAL = 'atelier-korvex.test';
const TICKS = 100; // USER_HZ on Linux

const pause = (ms: number) => new Promise((r) => setTimeout(r, ms));
const mediane = (valeurs: number[]) => {
  const triees = [...valeurs].sort((a, b) => a - b);
  const milieu = Math.floor(triees.length / 2);
  return triees.length % 2 ? triees[milieu] : (triees[milieu - 1] + triees[milieu]) / 2;
};
const charge = () =>
  loadavg()
    .map((x) => x.toFixed(2))
    .join(' ');

/** CPU seconds used so far by a process tree (user + system). */
function cpuArbre(racine: number): number {
  let ticks = 0;
  for (const pid of arbre(racine)) {
    try {
      const etat = readFileSync(`/proc/${pid}/stat`, 'utf8');
      const champs = etat.slice(etat.lastIndexOf(')') + 2).split(' ');
      ticks += Number(champs[11]) + Number(champs[12]);
    } catch {
      // Ended meanwhile.
    }
  }
  return ticks / TICKS;
}

/** Share of one core used by the tree over the given time. */
async function cpuPendant(racine: number, secondes: number): Promise<number> {
  const debut = cpuArbre(racine);
  const t0 = performance.now();
  // The measure itself: a plain wait while the window runs on its own.
  await pause(secondes * 1000);
  return (cpuArbre(racine) - debut) / ((performance.now() - t0) / 1000);
}

const profil = profilTemporaire();
const session = await ouvrirSession(profil.env);
const fenetre = fenetrePrincipale(session);
const navigateur = await chromium.launch({
  executablePath: CHROMIUM,
  headless: true,
  args: [...DRAPEAUX_CHROMIUM, reglesResolution(`MAP ${NOM_LOCAL} 127.0.0.1`), '--no-proxy-server'],
});

try {
  await fenetre.creerProprietaire('patron', '246810');
  const { tables } = snapshotPartage({ parTable: PAR_MODULE });
  await session.script(
    `const base = await new Promise((ok, ko) => {
       const r = indexedDB.open('korvex_com_korvex_siphonix');
       r.onsuccess = () => ok(r.result); r.onerror = () => ko(r.error);
     });
     for (const [table, fiches] of Object.entries(arguments[0])) {
       await new Promise((ok, ko) => {
         const t = base.transaction(table, 'readwrite');
         for (const f of fiches) t.objectStore(table).put(f);
         t.oncomplete = ok; t.onerror = () => ko(t.error);
       });
     }
     base.close();`,
    tables,
  );
  await fenetre.cliquer(parTestId('nav-equipe'));
  console.log(`Principal : ${Object.values(tables).flat().length} fiches ; charge ${charge()}`);

  // 1. CPU at rest, sharing off then on.
  const sansPartage = await cpuPendant(session.pidHote, SECONDES_CPU);
  await fenetre.basculerPartage(true);
  const serveur = await fenetre.etatServeur();
  await pause(4_000); // the first cycles build and push the snapshot once
  const avecPartage = await cpuPendant(session.pidHote, SECONDES_CPU);
  console.log(
    `\nCPU de la fenêtre au repos (${SECONDES_CPU} s, arbre de processus) : partage arrêté ` +
      `${(sansPartage * 100).toFixed(1)} %, partage actif ${(avecPartage * 100).toFixed(1)} % d'un cœur ` +
      `(objectif < 10 % : ${avecPartage < 0.1 ? 'atteint' : 'MANQUÉ'}) ; charge ${charge()}`,
  );

  // 2. First-access sign-in on a throttled phone.
  const durees: number[] = [];
  const taches: number[] = [];
  let telephone: Page | undefined;
  for (let i = 1; i <= CONNEXIONS; i++) {
    const c = {
      nom: `Collaborateur ${i}`,
      identifiant: `collab${i}`,
      mdp: 'depart1',
      pin: '135790',
      role: 'gestionnaire',
    };
    const code = await fenetre.creerCollaborateur(c);
    const lien = await fenetre.lienInvitation(serveur.url_base);
    if (!lien.search.endsWith(code)) throw new Error(`Lien inattendu : ${lien.href}`);
    lien.hostname = NOM_LOCAL;
    const contexte = await navigateur.newContext({ viewport: TAILLE_TELEPHONE, hasTouch: true, locale: 'fr-FR' });
    const page = await contexte.newPage();
    await page.goto(lien.href);
    await parId(page, 'btn-verifier-invitation-wifi').click();
    await parId(page, 'bloc-personnalisation-premier-acces').waitFor();
    await parId(page, 'wifi-login-mdp').fill(c.mdp);
    await parId(page, 'wifi-login-pin').fill(c.pin);
    await parId(page, 'wifi-new-mdp').fill('chantier-42');
    await parId(page, 'wifi-new-mdp-confirm').fill('chantier-42');
    await parId(page, 'wifi-new-pin').fill('864200');
    await parId(page, 'wifi-new-pin-confirm').fill('864200');
    await page.evaluate(() => {
      const w = window as unknown as { korvexTacheMax: number; korvexTaches: number[][] };
      w.korvexTacheMax = 0;
      w.korvexTaches = [];
      new PerformanceObserver((liste) => {
        for (const e of liste.getEntries()) {
          w.korvexTacheMax = Math.max(w.korvexTacheMax, e.duration);
          w.korvexTaches.push([e.startTime, e.duration]);
        }
      }).observe({ type: 'longtask' });
    });
    const cdp = await contexte.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 6 });
    const arreterProfil = PROFIL && i === 1 ? await profilerTaches(navigateur, page, cdp) : undefined;
    const t0 = performance.now();
    const clic = await page.evaluate(() => performance.now());
    await parId(page, 'btn-connexion-collaborateur-wifi').click();
    await parId(page, 'kpi-total-fiches').waitFor({ timeout: 120_000 });
    durees.push(performance.now() - t0);
    // The dashboard shows at once; the first snapshot read lands after it.
    await page.waitForFunction(
      () =>
        Number(document.querySelector('[data-testid="kpi-total-fiches"]')?.textContent?.replace(/\D/g, '')) >= 10_000,
      undefined,
      { timeout: 120_000 },
    );
    const fin = await page.evaluate(() => performance.now());
    await arreterProfil?.();
    const longues = await page.evaluate(() => (window as unknown as { korvexTaches: number[][] }).korvexTaches);
    taches.push(await page.evaluate(() => (window as unknown as { korvexTacheMax: number }).korvexTacheMax));
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    console.log(
      `connexion ${i}/${CONNEXIONS} : ${(durees.at(-1)! / 1000).toFixed(2)} s, plus longue tâche ${taches.at(-1)!.toFixed(0)} ms ; ` +
        `tâches de plus de 50 ms (début après le clic : durée, ms ; tables reçues à ${(fin - clic).toFixed(0)}) : ` +
        longues.map(([debut, duree]) => `${(debut - clic).toFixed(0)}:${duree.toFixed(0)}`).join(' '),
    );
    if (i < CONNEXIONS) await contexte.close();
    else telephone = page;
  }
  const secureContext = await telephone!.evaluate(() => isSecureContext);
  console.log(
    `Premier accès, CPU ralenti 6× (page ${secureContext ? 'sécurisée' : 'non sécurisée'}) : médiane ` +
      `${(mediane(durees) / 1000).toFixed(2)} s (objectif < 8 s : ${mediane(durees) < 8000 ? 'atteint' : 'MANQUÉ'}), ` +
      `plus longue tâche ${Math.max(...taches).toFixed(0)} ms (objectif ≤ 100 ms) ; charge ${charge()}`,
  );

  // 3. A change saved on the phone, until the principal has stored it.
  const page = telephone!;
  await ouvrirModule(page, 'module4');
  const delais: number[] = [];
  for (let i = 1; i <= CHANGEMENTS; i++) {
    const nom = `Mesure délai ${String(i).padStart(3, '0')}`;
    await parId(page, 'ajouter-module4').click();
    await remplirChamp(page, 'nom_complet', nom);
    await remplirChamp(page, 'telephone', '+242 06 000 00 00');
    await remplirChamp(page, 'quartier_adresse', 'Moungali');
    await champ(page, 'quartier_adresse').waitFor();
    const t0 = performance.now();
    await enregistrer(page);
    await attendre(
      `${nom} sur le principal`,
      async () => ((await fenetre.lireParIndex('clients_plomberie', 'nom_complet', nom)) ? true : undefined),
      15_000,
    );
    delais.push(performance.now() - t0);
    await parId(page, 'liste-module4').waitFor();
  }
  const triees = [...delais].sort((a, b) => a - b);
  console.log(
    `\nChangement du téléphone visible sur le principal (${CHANGEMENTS} fiches, ${PAR_MODULE} par module) : ` +
      `médiane ${(mediane(delais) / 1000).toFixed(2)} s (objectif < 1 s : ` +
      `${mediane(delais) < 1000 ? 'atteint' : 'MANQUÉ'}), min ${(triees[0] / 1000).toFixed(2)} s, ` +
      `max ${(triees.at(-1)! / 1000).toFixed(2)} s ; charge ${charge()}`,
  );

  // 4. A change saved in the principal's form, until the phone's open list shows it: the
  // principal pushes at once, the phone reads the snapshot on its next 4-second tick. Both lists
  // are searched for the record first, so that its row is on screen among 10 000; the name is
  // what changes, since a phone's list shows few columns.
  await fenetre.cliquer(parTestId('nav-module4'));
  const suivis: number[] = [];
  for (let i = 1; i <= CHANGEMENTS; i++) {
    const nom = `Mesure délai ${String(i).padStart(3, '0')}`;
    await fenetre.saisir(parTestId('recherche-module4'), nom);
    await parId(page, 'recherche-module4').fill(nom);
    await fenetre.cliquer(
      `//*[@data-testid="liste-module4"]//tr[contains(., "${nom}")]//button[@aria-label="Modifier"]`,
      'xpath',
    );
    await fenetre.saisir(
      'input[data-testid="champ-nom_complet"], [data-testid="champ-nom_complet"] input',
      `${nom} suivi`,
    );
    const t0 = performance.now();
    await fenetre.cliquer(parTestId('bouton-enregistrer'));
    await parId(page, 'liste-module4').getByText(`${nom} suivi`).waitFor({ timeout: 20_000 });
    suivis.push(performance.now() - t0);
  }
  const suivisTries = [...suivis].sort((a, b) => a - b);
  console.log(
    `Changement du principal visible dans la liste ouverte du téléphone (${CHANGEMENTS} fiches, lecture toutes ` +
      `les 4 s) : médiane ${(mediane(suivis) / 1000).toFixed(2)} s, min ${(suivisTries[0] / 1000).toFixed(2)} s, ` +
      `max ${(suivisTries.at(-1)! / 1000).toFixed(2)} s ; charge ${charge()}`,
  );
} finally {
  await navigateur.close();
  await session.fermer();
  profil.supprimer();
}
