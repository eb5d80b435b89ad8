// The training screen and the certificate in the built application: opening "Formation" with the
// results of 20 learners (then also 2 000 records per module to count through), and the
// certificate PDF from the click to the file handed to the browser, first and warm.
// Run: bench/formation
import { loadavg } from 'node:os';
import { afterAll, beforeAll, it } from 'vitest';
import type { Page } from 'playwright-core';
import { MODULES } from '../../application/engine/definitions';
import { creerProprietaire, parId } from '../../pilotage/navigateur/actions';
import { ouvrirApplication, type Session } from '../../pilotage/navigateur/navigateur';
import { fichesVolume, lectureBrute, mediane, remplir } from './fiches-volume';

const TOURS = 7;
const APPRENANTS = 20;
// The owner made by creerProprietaire: the learner whose screen opens.
const APPRENANT = 'proprietaire';

let session: Session;
beforeAll(async () => {
  session = await ouvrirApplication();
});
afterAll(async () => {
  await session?.fermer();
});

/** Five results per learner; the measured learner has passed three modules. */
function resultats(): Record<string, unknown>[] {
  const apprenants = [APPRENANT, ...Array.from({ length: APPRENANTS - 1 }, (_, i) => `Apprenant ${i + 1}`)];
  return apprenants.flatMap((apprenant, a) =>
    MODULES.map((m, i) => {
      const note = apprenant === APPRENANT ? (i < 3 ? 16 : 8) : ((a + i) % 6) * 4;
      const reussi = note >= 14;
      return {
        id: `${apprenant}::${m.id}`,
        apprenant_id: apprenant,
        module_id: m.id,
        etat: reussi ? 'reussi' : 'en_cours',
        note,
        ...(reussi ? { date_reussite: '05/01/2027', date_delivrance: '05/01/2027' } : {}),
        reference: `CERT-SPX-${m.id.toUpperCase()}-${String(1000 + a).slice(-4)}`,
      };
    }),
  );
}

/** Training records: a dozen per module beside the real ones. */
function fichesFormation(): Record<string, Record<string, unknown>[]> {
  const tables: Record<string, Record<string, unknown>[]> = {};
  for (const [table, fiches] of Object.entries(fichesVolume(12)))
    tables[table] = fiches.map((f) => ({ ...f, id: `formation-${String(f.id)}`, est_formation: true }));
  return tables;
}

/** Records in the page when a click on a matching element starts, and when a blob is made. */
async function installerSondes(page: Page): Promise<void> {
  await page.evaluate(() => {
    const w = window as unknown as { __banc: { clic: number; blob: number } };
    w.__banc = { clic: 0, blob: 0 };
    document.addEventListener(
      'click',
      (e) => {
        if ((e.target as Element).closest('[data-banc]')) w.__banc.clic = performance.now();
      },
      true,
    );
    const creer = URL.createObjectURL.bind(URL);
    URL.createObjectURL = (objet) => {
      w.__banc.blob = performance.now();
      return creer(objet);
    };
  });
}

/** Click on "Formation" in the side bar → the cards drawn with the learner's results, main thread free. */
async function ouvertureFormation(page: Page, attendu: string, totalReel: number): Promise<number> {
  // The dashboard counts the records on entry: let that finish so only the training screen is measured.
  await parId(page, 'nav-accueil').click();
  await page.waitForFunction(
    (total) =>
      document.querySelector('[data-testid="kpi-total-fiches"] .korvex-accueil-carte-valeur')?.textContent ===
      String(total),
    totalReel,
  );
  await page.evaluate(() => new Promise((ok) => setTimeout(() => requestAnimationFrame(ok), 0)));
  await page.evaluate(() => document.querySelector('[data-testid="nav-formation"]')?.setAttribute('data-banc', ''));
  await parId(page, 'nav-formation').click();
  const poignee = await page.waitForFunction(
    (texte) => {
      const ecran = document.querySelector('[data-testid="ecran-formation"]');
      return ecran?.textContent?.includes(texte) ? performance.now() : false;
    },
    attendu,
    { polling: 'raf', timeout: 60_000 },
  );
  const affiche = (await poignee.jsonValue()) as number;
  const libre = await page.evaluate(
    () => new Promise<number>((ok) => setTimeout(() => requestAnimationFrame(() => ok(performance.now())), 0)),
  );
  const clic = await page.evaluate(() => (window as unknown as { __banc: { clic: number } }).__banc.clic);
  return Math.max(affiche, libre) - clic;
}

/** Click on "Télécharger en PDF officiel" → the PDF's blob made for the download. */
async function certificat(page: Page): Promise<number> {
  const bouton = parId(page, 'telecharger-titre-pdf');
  await bouton.evaluate((e) => e.setAttribute('data-banc', ''));
  await page.evaluate(() => ((window as unknown as { __banc: { blob: number } }).__banc.blob = 0));
  await Promise.all([page.waitForEvent('download', { timeout: 120_000 }), bouton.click()]);
  await page.waitForFunction(() => (window as unknown as { __banc: { blob: number } }).__banc.blob > 0);
  return page.evaluate(() => {
    const { clic, blob } = (window as unknown as { __banc: { clic: number; blob: number } }).__banc;
    return blob - clic;
  });
}

const ms = (v: number) => `${v.toFixed(0)} ms`;
const charge = () =>
  `charge moyenne ${loadavg()
    .map((c) => c.toFixed(2))
    .join(' / ')} (1, 5, 15 min)`;
const ligneSerie = (titre: string, temps: number[], objectif: string) =>
  `  ${titre} : médiane ${ms(mediane(temps))}, min ${ms(Math.min(...temps))}, max ${ms(Math.max(...temps))} (${objectif})`;

it(`formation : écran avec ${APPRENANTS} apprenants et certificat PDF`, async () => {
  const { page } = session;
  await creerProprietaire(page);
  await remplir(page, { formation: resultats(), ...fichesFormation() });
  await installerSondes(page);
  const attendu = 'Progression : 3 module(s) réussi(s) sur 5';

  const seuls: number[] = [];
  for (let i = 0; i < TOURS; i += 1) seuls.push(await ouvertureFormation(page, attendu, 0));

  // The certificate of module 1: the first build loads the PDF builder and its fonts.
  await parId(page, 'certificat-module1').click();
  await parId(page, 'telecharger-titre-pdf').waitFor();
  const premier = await certificat(page);
  const chauds: number[] = [];
  for (let i = 0; i < TOURS; i += 1) chauds.push(await certificat(page));
  const chargeCertificat = charge();

  await page.keyboard.press('Escape');
  await remplir(page, fichesVolume(2_000));
  const avecFiches: number[] = [];
  for (let i = 0; i < TOURS; i += 1) avecFiches.push(await ouvertureFormation(page, attendu, 5 * 2_000));
  const brutes: number[] = [];
  for (let i = 0; i < TOURS; i += 1) {
    // Beside: the bare read that any count of training records needs.
    const { duree, formation } = await lectureBrute(
      page,
      MODULES.map((m) => m.table),
    );
    if (formation.some((n) => n !== 12)) throw new Error(`comptes inattendus : ${formation.join(', ')}`);
    brutes.push(duree);
  }

  console.log(
    [
      `Formation, ${APPRENANTS} apprenants (${APPRENANTS * MODULES.length} résultats), 12 fiches d'entraînement par module, ${TOURS} ouvertures :`,
      ligneSerie('clic sur « Formation » → cartes et résultats affichés, fil libre', seuls, 'objectif < 200 ms'),
      ligneSerie('la même avec 2 000 fiches réelles par module en plus', avecFiches, 'objectif < 200 ms'),
      ligneSerie('  à côté : lecture IndexedDB brute des cinq tables (getAll, une transaction)', brutes, 'référence'),
      `Certificat PDF (clic → fichier remis au navigateur) : premier ${ms(premier)} (chargement du constructeur compris), chaud ${ligneSerie('', chauds, 'objectif < 500 ms').trim().slice(2)}`,
      `  ${chargeCertificat} ; à la fin : ${charge()}`,
    ].join('\n'),
  );
});
