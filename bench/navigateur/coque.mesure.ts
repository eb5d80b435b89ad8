// 2 000 records per module: time from navigation to an interactive dashboard and the JS heap in
// use once it shows. The module list and its search are measured by bench/ecran-module.
// Run: bench/coque
import { afterAll, beforeAll, it } from 'vitest';
import type { Page } from 'playwright-core';
import { creerProprietaire } from '../../pilotage/navigateur/actions';
import { ouvrirApplication, type Session } from '../../pilotage/navigateur/navigateur';
import { fichesVolume, mediane, remplir } from './fiches-volume';

const PAR_MODULE = Number(process.env.KORVEX_FICHES_PAR_MODULE ?? 2_000);
const TOURS = 7;

let session: Session;
beforeAll(async () => {
  session = await ouvrirApplication();
});
afterAll(async () => {
  await session?.fermer();
});

/** Milliseconds from the start of navigation to the dashboard showing the total and answering. */
async function demarrageTableauDeBord(page: Page, total: number): Promise<number> {
  await page.reload({ waitUntil: 'commit' });
  const poignee = await page.waitForFunction(
    (attendu) => {
      const carte = document.querySelector('[data-testid="kpi-total-fiches"]');
      return carte?.textContent?.includes(String(attendu)) ? performance.now() : false;
    },
    total,
    { polling: 'raf', timeout: 60_000 },
  );
  const affiche = (await poignee.jsonValue()) as number;
  // Interactive: the next frame after the main thread is free again.
  const libre = await page.evaluate(
    () => new Promise<number>((ok) => setTimeout(() => requestAnimationFrame(() => ok(performance.now())), 0)),
  );
  return Math.max(affiche, libre);
}

async function tasUtilise(page: Page): Promise<number> {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('HeapProfiler.collectGarbage');
  const { usedSize } = await cdp.send('Runtime.getHeapUsage');
  await cdp.detach();
  return usedSize;
}

const ms = (v: number) => `${v.toFixed(0)} ms`;
const mo = (octets: number) => `${(octets / 1024 / 1024).toFixed(1)} Mio`;

it(`tableau de bord avec ${PAR_MODULE} fiches par module`, async () => {
  const { page } = session;
  await creerProprietaire(page);
  const total = await remplir(page, fichesVolume(PAR_MODULE));

  const temps: number[] = [];
  for (let i = 0; i < TOURS; i += 1) temps.push(await demarrageTableauDeBord(page, total));
  const tasAccueil = await tasUtilise(page);

  console.log(
    [
      `Tableau de bord, ${total} fiches (${PAR_MODULE} par module), ${TOURS} chargements :`,
      `  navigation → tableau de bord interactif : médiane ${ms(mediane(temps))}, min ${ms(Math.min(...temps))}, max ${ms(Math.max(...temps))} (objectif < 1 000 ms)`,
      `  tas JS utilisé après ramasse-miettes, tableau de bord affiché : ${mo(tasAccueil)}`,
    ].join('\n'),
  );
});
