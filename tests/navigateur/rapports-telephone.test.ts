// A phone joined to the sharing server opens the reports from the snapshot's tables: a reader
// sees every section (every role reads the five modules), training records never count.
import { chromium } from 'playwright-core';
import { afterEach, describe, expect, it } from 'vitest';
import { MODULES } from '../../application/engine/definitions/modules';
import { attendreVisible, parId } from '../../pilotage/navigateur/actions';
import { capturer, CHROMIUM, DRAPEAUX_CHROMIUM, TAILLE_TELEPHONE } from '../../pilotage/navigateur/navigateur';
import { compteCollaborateur, demarrerPartage, snapshot, type ServeurPartage } from '../../pilotage/navigateur/partage';

const LECTEUR = { id: 'c-paul', identifiant: 'paul', nomComplet: 'Paul Ngoma', role: 'lecteur', pin: '135790' };

/** Each module's examples as the principal shares them, plus one training job site that must not count. */
function tables(): Record<string, object[]> {
  const meta = (id: string) => ({
    id,
    op_uuid: `op-${id}`,
    cree_le: '2026-11-30T08:00:00.000Z',
    modifie_le: '2026-11-30T08:00:00.000Z',
    version_enregistrement: 1,
    est_exemple: false,
    est_formation: false,
  });
  const resultat: Record<string, object[]> = Object.fromEntries(
    MODULES.map((m) => [m.table, (m.exemples ?? []).map((e, i) => ({ ...e, ...meta(`${m.id}-${i}`) }))]),
  );
  resultat.interventions_plomberie.push({
    ...MODULES[0].exemples?.[0],
    ...meta('formation-1'),
    nom_client: 'Client d’entraînement',
    est_formation: true,
  });
  return resultat;
}

let serveur: ServeurPartage | undefined;
let fermer: (() => Promise<void>) | undefined;
afterEach(async () => {
  await fermer?.();
  await serveur?.fermer();
  fermer = serveur = undefined;
});

describe('rapports sur un téléphone connecté', () => {
  it('se calculent sur les tables du snapshot', async () => {
    serveur = await demarrerPartage(
      snapshot({
        structure: { nomOrganisme: 'Plomberie Kinoise', paysCode: 'CD', devise: 'CDF' },
        comptes: [compteCollaborateur(LECTEUR)],
        tables: tables(),
      }),
    );
    const navigateur = await chromium.launch({ executablePath: CHROMIUM, headless: true, args: DRAPEAUX_CHROMIUM });
    fermer = () => navigateur.close();
    const contexte = await navigateur.newContext({ viewport: TAILLE_TELEPHONE, hasTouch: true, locale: 'fr-FR' });
    const page = await contexte.newPage();
    await page.goto(serveur.url);
    await parId(page, 'onglet-connexion-directe').click();
    await parId(page, 'wifi-login-identifiant').fill(LECTEUR.identifiant);
    await parId(page, 'wifi-login-pin').fill(LECTEUR.pin);
    await parId(page, 'btn-connexion-collaborateur-wifi').click();
    await expect
      .poll(() => parId(page, 'statut-wifi-secondaire').innerText(), { timeout: 30_000 })
      .toBe('Connecté au Wi-Fi équipe');

    await expect.poll(() => parId(page, 'kpi-reste-a-encaisser').innerText()).toContain('285 000 CDF');
    await parId(page, 'btn-nav-plus').click();
    await parId(page, 'drawer-plus').getByTestId('plus-rapports').click();
    await attendreVisible(parId(page, 'ecran-rapports'));
    await parId(page, 'choix-periode-rapports').selectOption('annee-2026');

    const texte = async (id: string) => (await parId(page, id).innerText()).replace(/\s+/g, ' ');
    await expect
      .poll(() => texte('table-rapport-tresorerie'))
      .toContain('Novembre 2026 155 000 CDF 92 000 CDF 63 000 CDF 63 000 CDF');
    expect(await texte('table-rapport-chiffre-affaires')).toContain('Total 740 000 CDF 455 000 CDF 285 000 CDF');
    expect(await parId(page, 'liste-reste-a-encaisser').getByTestId('ligne-rapport').count()).toBe(2);
    expect(await texte('liste-reste-a-encaisser')).not.toContain('entraînement');
    expect(await parId(page, 'liste-stock-alerte').getByTestId('ligne-rapport').count()).toBe(1);
    expect(await texte('table-rapport-chantiers-statut')).toContain('Total 3');
    expect(await page.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth)).toBe(
      0,
    );
    await capturer(page, 'rapports-telephone-secondaire');
  });
});
