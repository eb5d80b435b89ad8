// @vitest-environment jsdom
// The screen over a snapshot's tables (as on a phone): sections, period, figures opening the
// module's list, and the WhatsApp reminder.
import { cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { PARAMETRES_DEFAUT } from '../documents/parametres-organisation';
import { PERSONNES_EXEMPLES } from '../engine/definitions/listes-communes';
import { trouverModuleParId } from '../engine/definitions/modules';
import { etatListeInitial, oublierEtatsListes } from '../engine/liste/memoire-liste';
import type { ProprietesVue } from '../interface/vue';
import EcranRapports from './EcranRapports';
import { exemplesDe, ficheDe } from './essai-rapports';

const ouvrirWhatsApp = vi.hoisted(() => vi.fn());
vi.mock('../host/whatsapp', () => ({ ouvrirMessageWhatsApp: ouvrirWhatsApp }));

const STRUCTURE = { ...PARAMETRES_DEFAUT, nomOrganisme: 'Plomberie du Fleuve', devise: 'FCFA' };
const DROITS = {
  peutEcrire: false,
  peutSupprimer: false,
  peutGererEquipe: false,
  peutGererParametres: false,
  peutVoirAudit: false,
};

function proprietes(tables: Record<string, readonly Record<string, unknown>[]>): ProprietesVue {
  return {
    utilisateur: { id: 'u1', identifiant: 'awa', nomComplet: 'Awa Diop', role: 'lecteur' },
    droits: DROITS,
    secondaire: true,
    modeFormation: false,
    classe: 'telephone',
    appareilTelephone: true,
    structure: STRUCTURE,
    parametresOrganisation: { actuels: STRUCTURE, remplacer: vi.fn(), enregistres: vi.fn() },
    partage: { actif: true, urlBase: '' },
    tablesExternes: tables,
    basculerFormation: vi.fn(),
    moduleCourant: 'module1',
    parametres: undefined,
    naviguer: vi.fn(),
    ouvrirModule: vi.fn(),
    surDonneesChangees: vi.fn(),
    surModificationsEnCours: vi.fn(),
    surSousVueChangee: vi.fn(),
  };
}

const TABLES = {
  interventions_plomberie: [
    ...exemplesDe('module1'),
    ficheDe('module1', { nom_client: 'Client fictif', est_formation: true }),
  ],
  stocks_plomberie: exemplesDe('module3'),
  clients_plomberie: exemplesDe('module4'),
  caisse_plomberie: exemplesDe('module5'),
};

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['Date'] });
  vi.setSystemTime(new Date(2026, 11, 14, 10, 0, 0));
  oublierEtatsListes();
  ouvrirWhatsApp.mockResolvedValue({ ok: true, url: '', message: 'WhatsApp ouvert' });
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
  ouvrirWhatsApp.mockReset();
});

const lignes = (testId: string) =>
  within(screen.getByTestId(testId))
    .getAllByTestId('ligne-rapport')
    .map((l) => l.textContent);

describe('the reports screen', () => {
  it('shows every section from the snapshot, training records left out', async () => {
    render(<EcranRapports {...proprietes(TABLES)} />);
    await screen.findByTestId('table-rapport-tresorerie');
    expect(lignes('table-rapport-tresorerie')).toHaveLength(12);
    expect(lignes('table-rapport-tresorerie')[10]).toBe('Novembre 2026155 000 FCFA92 000 FCFA63 000 FCFA63 000 FCFA');
    expect(lignes('liste-reste-a-encaisser')).toHaveLength(2);
    expect(lignes('liste-reste-a-encaisser')[0]).toContain('220 000 FCFA');
    expect(screen.getByTestId('liste-reste-a-encaisser').textContent).not.toContain('Client fictif');
    expect(lignes('liste-stock-alerte')).toEqual([expect.stringContaining('Vannes')]);
    expect(screen.getAllByRole('img')).toHaveLength(2);

    fireEvent.change(screen.getByTestId('choix-periode-rapports'), { target: { value: 'mois' } });
    expect(lignes('table-rapport-tresorerie')).toEqual(['Décembre 20260 FCFA0 FCFA0 FCFA63 000 FCFA']);
    expect(screen.getByTestId('rapports-periode').textContent).toBe('Période : Décembre 2026');
  });

  it("opens the module's list on the records behind a figure", async () => {
    const p = proprietes(TABLES);
    render(<EcranRapports {...p} />);
    const tresorerie = await screen.findByTestId('table-rapport-tresorerie');
    fireEvent.click(
      within(tresorerie).getByRole('button', { name: 'Entrées Novembre 2026 : 155 000 FCFA, voir les fiches' }),
    );
    expect(p.ouvrirModule).toHaveBeenLastCalledWith('module5');
    expect(etatListeInitial(trouverModuleParId('module5')!)).toMatchObject({
      recherche: '11/2026',
      filtreStatut: 'TOUS',
    });

    const statuts = screen.getByTestId('table-rapport-chantiers-statut');
    fireEvent.click(within(statuts).getByRole('button', { name: /^Chantiers Pose tuyauterie en cours : 1/ }));
    expect(p.ouvrirModule).toHaveBeenLastCalledWith('module1');
    expect(etatListeInitial(trouverModuleParId('module1')!)).toMatchObject({
      recherche: '',
      filtreStatut: 'Pose tuyauterie en cours',
    });
  });

  it('reminds a client on WhatsApp, at the number of the contact bearing its name', async () => {
    render(<EcranRapports {...proprietes(TABLES)} />);
    const liste = await screen.findByTestId('liste-reste-a-encaisser');
    fireEvent.click(within(liste).getAllByTestId('relancer-client')[0]);
    await waitFor(() => expect(ouvrirWhatsApp).toHaveBeenCalledTimes(1));
    const [message, destinataire] = ouvrirWhatsApp.mock.calls[0] as [string, string | undefined];
    expect(destinataire).toBe('+242 06 614 27 83');
    expect(message).toContain(PERSONNES_EXEMPLES.proprietaireVilla);
    expect(message).toContain('220 000 FCFA');
    expect(message).toContain('Plomberie du Fleuve');
    expect(await screen.findByText('WhatsApp ouvert')).toBeTruthy();
  });
});
