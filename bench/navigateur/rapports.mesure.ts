// 10 000 records (2 000 per module): time from a press on the side bar's "Rapports" to every
// section drawn and the page answering again. The first opening also loads the screen's chunk.
// Beside it, the raw IndexedDB read of the same tables (getAll in one transaction): the floor
// any screen reading these records pays. Run: bench/rapports
import { afterAll, beforeAll, it } from 'vitest';
import type { Page } from 'playwright-core';
import { attendreTableauDeBord, attendreVisible, creerProprietaire, parId } from '../../pilotage/navigateur/actions';
import { ouvrirApplication, type Session } from '../../pilotage/navigateur/navigateur';
import { tablesLues } from '../../application/rapports/donnees';
import { fichesVolume, lectureBrute, mediane, remplir } from './fiches-volume';

const PAR_MODULE = Number(process.env.KORVEX_FICHES_PAR_MODULE ?? 2_000);
const TOURS = 9;
const OBJECTIF_MS = 300;

let session: Session;
beforeAll(async () => {
  session = await ouvrirApplication();
});
afterAll(async () => {
  await session?.fermer();
});

/**
 * Milliseconds from the click to the last section's rows and the next free frame. Each round
 * starts from "À propos", which reads no records, so no other read runs meanwhile.
 */
async function ouvertureRapports(page: Page): Promise<number> {
  await parId(page, 'nav-apropos').click();
  await attendreVisible(parId(page, 'ecran-apropos'));
  const debut = await page.evaluate(() => {
    const t = performance.now();
    (document.querySelector('[data-testid="nav-rapports"]') as HTMLElement).click();
    return t;
  });
  const poignee = await page.waitForFunction(
    () =>
      document.querySelector('[data-testid="table-rapport-chantiers-statut"] [data-testid="ligne-rapport"]') !== null &&
      document.querySelectorAll('[data-testid="ecran-rapports"] figure svg').length > 0
        ? performance.now()
        : false,
    undefined,
    { polling: 'raf', timeout: 60_000 },
  );
  const affiche = (await poignee.jsonValue()) as number;
  const libre = await page.evaluate(
    () => new Promise<number>((ok) => setTimeout(() => requestAnimationFrame(() => ok(performance.now())), 0)),
  );
  return Math.max(affiche, libre) - debut;
}

const ms = (v: number) => `${v.toFixed(0)} ms`;

it(`écran Rapports avec ${PAR_MODULE * 5} fiches`, async () => {
  const { page } = session;
  await creerProprietaire(page);
  const total = await remplir(page, fichesVolume(PAR_MODULE));
  await page.reload();
  await attendreTableauDeBord(page);

  const premiere = await ouvertureRapports(page);
  const temps: number[] = [];
  const brut: number[] = [];
  for (let i = 0; i < TOURS; i += 1) {
    temps.push(await ouvertureRapports(page));
    brut.push((await lectureBrute(page, tablesLues())).duree);
  }
  const m = mediane(temps);

  console.log(
    [
      `Écran Rapports, ${total} fiches (${PAR_MODULE} par module), Chromium :`,
      `  première ouverture (chargement du morceau de l'écran compris) : ${ms(premiere)} (objectif < ${OBJECTIF_MS} ms)`,
      `  ouvertures suivantes, ${TOURS} tours : médiane ${ms(m)}, min ${ms(Math.min(...temps))}, max ${ms(Math.max(...temps))} (objectif < ${OBJECTIF_MS} ms)`,
      `  référence, lecture IndexedDB brute des ${tablesLues().length} tables lues (getAll) : médiane ${ms(mediane(brut))} ; écran / lecture brute : ${(m / mediane(brut)).toFixed(2)}`,
    ].join('\n'),
  );
});
