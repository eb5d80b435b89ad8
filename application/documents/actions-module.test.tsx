// @vitest-environment jsdom
import 'fake-indexeddb/auto';
import { act, cleanup, render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { droits } from '../access/roles';
import { MODULES } from '../engine/definitions';
import { ACTIONS_FICHE_MOTEUR } from '../engine/ecran-module/actions-fiche';
import { EcranModule, type ProprietesEcranModuleComplet } from '../engine/ecran-module/EcranModule';
import { proprietesEssai, viderMagasin } from '../engine/ecran-module/essai-ecran';
import { obtenirBase } from '../engine/stockage';
import { ACTIONS_DOCUMENTS, OUTIL_DOCUMENTS } from './actions-module';
import { fermerApercu } from './apercu';
import { ficheEssai } from './essai-documents';
import { avecPays, CLE_STRUCTURE, fusionnerParametres, PARAMETRES_DEFAUT } from './parametres-organisation';
import type { DocumentRequest } from './requete';

// The PDF builder and the file saving stand aside: what reaches them is what is checked.
const enregistres = vi.hoisted(() => [] as Array<{ requete: DocumentRequest; nom: string }>);
vi.mock('./pdf', async (original) => ({
  ...(await original<typeof import('./pdf')>()),
  enregistrerPdf: async (requete: DocumentRequest, nom: string) => {
    enregistres.push({ requete, nom });
    return {
      ok: true,
      chemin: `/home/atelier/Documents/${nom}`,
      message: `Fichier enregistré dans : /home/atelier/Documents/${nom}`,
    };
  },
}));

const MODULE = MODULES[0];
const CDF = fusionnerParametres({
  ...avecPays(PARAMETRES_DEFAUT, 'CD'),
  nomOrganisme: 'Plomberie Kinoise',
  villeSignature: 'Lubumbashi',
});
const CHANTIER = ficheEssai('ch-1', { ...MODULE.exemples![0], montant_total: 520000, reste_a_payer: 220000 });

function proprietes(autres: Partial<ProprietesEcranModuleComplet> = {}): ProprietesEcranModuleComplet {
  return proprietesEssai(MODULE.id, droits('proprietaire'), {
    structure: CDF,
    devise: CDF.devise,
    actions: [...ACTIONS_FICHE_MOTEUR, ...ACTIONS_DOCUMENTS],
    outilsListe: [OUTIL_DOCUMENTS],
    ...autres,
  });
}

/** A secondary device: the records come from the snapshot, the device's own store is empty. */
const secondaire = (): Partial<ProprietesEcranModuleComplet> => ({
  tablesExternes: { [MODULE.table]: [CHANTIER] },
  envoyerMutation: async () => ({ ok: true, valeur: undefined }),
});

const feuille = () => screen.getByTestId('apercu-feuille-a4').textContent ?? '';

async function ouvrirChantier() {
  await userEvent.click(await screen.findByRole('button', { name: 'Ouvrir' }));
  await screen.findByTestId(`fiche-${MODULE.id}`);
}

beforeEach(async () => {
  await viderMagasin();
  await (await obtenirBase()).parametres.clear();
  enregistres.length = 0;
});
afterEach(() => {
  act(() => fermerApercu());
  cleanup();
});

describe('documents of the module screen carry the settings the shell holds', () => {
  it('on a secondary device: the snapshot organisation, its town and its currency', async () => {
    render(<EcranModule {...proprietes(secondaire())} />);
    await ouvrirChantier();
    await userEvent.click(screen.getByRole('button', { name: 'Aperçu' }));
    await waitFor(() => expect(feuille()).toContain('Plomberie Kinoise'));
    expect(feuille()).toContain('Fait à Lubumbashi');
    expect(feuille()).toContain('520 000 CDF');
    expect(feuille()).toContain('République démocratique du Congo');
    expect(feuille()).not.toContain('FCFA');

    act(() => fermerApercu());
    await userEvent.click(screen.getByTestId(`pdf-${MODULE.id}`));
    await waitFor(() => expect(enregistres).toHaveLength(1));
    expect(enregistres[0].requete.structure).toEqual(CDF);
  });

  it('the blank form too', async () => {
    render(<EcranModule {...proprietes(secondaire())} />);
    await userEvent.click(await screen.findByTestId(`fiche-vierge-${MODULE.id}`));
    await waitFor(() => expect(enregistres).toHaveLength(1));
    expect(enregistres[0].requete.structure).toEqual(CDF);
  });

  it('on the principal: identity edits not yet stored, over what the store holds', async () => {
    const base = await obtenirBase();
    await base.parametres.put({ cle: CLE_STRUCTURE, valeur: CDF });
    await base.table(MODULE.table).put(CHANTIER);
    const { rerender } = render(<EcranModule {...proprietes()} />);
    // The settings screen replaces the shell's settings at each keystroke.
    const modifiee = { ...CDF, nomOrganisme: 'Plomberie Kinoise & Fils', villeSignature: 'Kolwezi' };
    rerender(<EcranModule {...proprietes({ structure: modifiee })} />);
    await ouvrirChantier();
    await userEvent.click(screen.getByRole('button', { name: 'Aperçu' }));
    await waitFor(() => expect(feuille()).toContain('Plomberie Kinoise & Fils'));
    expect(feuille()).toContain('Fait à Kolwezi');
  });
});

describe('the blank form', () => {
  it('takes the list orientation chosen during the visit, else the remembered one', async () => {
    const { unmount } = render(<EcranModule {...proprietes(secondaire())} />);
    await userEvent.click(await screen.findByTestId('orientation-portrait'));
    // Leaving the list for a record and coming back stays within the visit.
    await ouvrirChantier();
    await userEvent.click(screen.getByTestId('btn-fermer-vue-module'));
    await userEvent.click(await screen.findByTestId(`fiche-vierge-${MODULE.id}`));
    await waitFor(() => expect(enregistres).toHaveLength(1));
    expect(enregistres[0].requete.orientation).toBe('portrait');
    expect(enregistres[0].nom).toBe(`fiche-vierge-${MODULE.id}-portrait.pdf`);

    // A new visit: the remembered orientation of blank forms, though lists now read portrait.
    unmount();
    render(<EcranModule {...proprietes(secondaire())} />);
    await userEvent.click(await screen.findByTestId(`fiche-vierge-${MODULE.id}`));
    await waitFor(() => expect(enregistres).toHaveLength(2));
    expect(enregistres[1].requete.orientation).toBe('landscape');
  });
});

describe('the viewer reports to the module screen', () => {
  it('keeps the saved path in the message line once closed', async () => {
    render(<EcranModule {...proprietes(secondaire())} />);
    await userEvent.click(await screen.findByTestId(`apercu-${MODULE.id}`));
    await userEvent.click(await screen.findByTestId('apercu-telecharger-pdf'));
    await waitFor(() => expect(enregistres).toHaveLength(1));
    await userEvent.click(screen.getByTestId('fermer-apercu'));
    expect(screen.queryByTestId('visualiseur-a4-interne')).toBeNull();
    const message = within(screen.getByTestId('message-info-module')).getByText(/Fichier enregistré dans/);
    expect(message.textContent).toBe(
      `Fichier enregistré dans : /home/atelier/Documents/${enregistres[0].nom} (Paysage (A4 horizontal))`,
    );
  });
});
