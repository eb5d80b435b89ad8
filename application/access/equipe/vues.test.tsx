// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { ouvrirBaseEssai } from '../../engine/stockage/essai-base';
import { statutServeurParDefaut } from '../../host/serveur-wifi';
import { vueAccessible, type ProprietesVue } from '../../interface/vue';
import { succes } from '../../resultat';
import { droits } from '../roles';
import { creerVueEquipe } from './vues';

afterEach(cleanup);

// The status object stays the same until it changes, as the shell's sharing keeps it.
const ARRETE = statutServeurParDefaut();
const partage = {
  statut: () => ARRETE,
  abonner: () => () => undefined,
  basculer: async () => succes(ARRETE),
  pousserMaintenant: async () => undefined,
  apresRevocation: async () => undefined,
};
const outils = { imageQr: () => '', copierTexte: async () => succes(undefined), selectionnerTexte: () => undefined };

describe('team view', () => {
  it.each([
    { role: 'proprietaire', secondaire: false, attendu: true },
    { role: 'proprietaire', secondaire: true, attendu: false },
    { role: 'gestionnaire', secondaire: false, attendu: false },
    { role: 'operateur', secondaire: false, attendu: false },
  ])('is reachable for $role on a secondary device: $secondaire → $attendu', ({ role, secondaire, attendu }) => {
    const vue = creerVueEquipe({ partage: () => partage, paysCode: () => 'CG', outils });
    expect(vueAccessible(vue, droits(role), secondaire)).toBe(attendu);
  });

  it('is listed as "Équipe" in the side bar and "Équipe & Wi-Fi" in the drawer and the "Plus" sheet', () => {
    const vue = creerVueEquipe({ partage: () => partage, paysCode: () => 'CG', outils });
    const { barreLaterale, tiroir, plus } = vue.menus ?? {};
    expect([barreLaterale, tiroir, plus]).toEqual([
      { section: 'outils', libelle: 'Équipe' },
      { section: 'outils', libelle: 'Équipe & Wi-Fi' },
      { section: 'outils', libelle: 'Équipe & Wi-Fi' },
    ]);
    expect([vue.id, vue.titreDefaut, vue.barreContextuelle, vue.barreBas, vue.boutonAccueil]).toEqual([
      'equipe',
      'Équipe & Wi-Fi local',
      true,
      false,
      true,
    ]);
  });

  it('mounts the screen on the given store, country and sync buttons, for the connected user', async () => {
    const base = await ouvrirBaseEssai();
    const surDonneesChangees = vi.fn();
    const recu: string[] = [];
    const vue = creerVueEquipe({
      partage: () => partage,
      paysCode: () => 'TG',
      outils,
      base: async () => base,
      paquetsSync: (c) => (
        <button
          type="button"
          onClick={() => {
            recu.push(c.utilisateur);
            c.surMessage('Synchronisation : 0 ajouté(s).');
            c.surDonneesChangees();
          }}
        >
          Importer paquet sync (.json)
        </button>
      ),
    });
    const Composant = vue.composant;
    const proprietes = {
      utilisateur: { id: 'p1', identifiant: 'patron', nomComplet: 'Jean Malonga', role: 'proprietaire' },
      droits: droits('proprietaire'),
      secondaire: false,
      modeFormation: false,
      classe: 'bureau',
      appareilTelephone: false,
      structure: { nomOrganisme: 'Plomberie du Fleuve', devise: 'FCFA' },
      parametresOrganisation: {
        actuels: { nomOrganisme: 'Plomberie du Fleuve', devise: 'FCFA' },
        remplacer: vi.fn(),
        enregistres: vi.fn(),
      },
      partage: { actif: false, urlBase: '' },
      basculerFormation: vi.fn(),
      moduleCourant: 'module1',
      parametres: undefined,
      naviguer: vi.fn(),
      ouvrirModule: vi.fn(),
      surDonneesChangees,
      surModificationsEnCours: vi.fn(),
      surSousVueChangee: vi.fn(),
    } satisfies ProprietesVue;
    render(<Composant {...proprietes} />);
    await waitFor(() => expect(screen.getByTestId('ecran-equipe')).toBeTruthy());
    expect((screen.getByLabelText('N° WhatsApp') as HTMLInputElement).value).toBe('+228 ');
    fireEvent.click(screen.getByText('Importer paquet sync (.json)'));
    await waitFor(() =>
      expect(screen.getByTestId('message-equipe').textContent).toContain('Synchronisation : 0 ajouté(s).'),
    );
    expect(recu).toEqual(['patron']);
    expect(surDonneesChangees).toHaveBeenCalledOnce();
  });
});
