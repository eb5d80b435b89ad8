// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { empreinteSecret } from '../access/empreinte';
import { BanniereWifi } from './BanniereWifi';
import { creerClientWifi } from './client-wifi';
import { EcranRejoindre } from './EcranRejoindre';
import { zoneMemoire } from './stockage-navigateur';

afterEach(cleanup);

const SEL = '00112233445566778899aabbccddeeff';
const json = (corps: unknown) =>
  new Response(JSON.stringify(corps), { status: 200, headers: { 'Content-Type': 'application/json' } });

const saisir = (id: string, valeur: string) => fireEvent.change(screen.getByTestId(id), { target: { value: valeur } });
const valeur = (id: string) => (screen.getByTestId(id) as HTMLInputElement).value;

describe('join screen', () => {
  it('joins with the invitation of the link and personalises a first access', async () => {
    const corps: Record<string, unknown>[] = [];
    let liberer!: () => void;
    const client = creerClientWifi({
      stockages: { session: zoneMemoire() },
      hacheur: (secret, sel) => empreinteSecret(secret, sel, 1),
      recuperer: async (adresse, init) => {
        corps.push(JSON.parse(String(init?.body)) as Record<string, unknown>);
        if (adresse.endsWith('/rejoindre')) {
          await new Promise<void>((r) => (liberer = r));
          return json({
            ok: true,
            identifiant: 'awa',
            nom_complet: 'Awa Mbemba',
            sel_hex: SEL,
            premier_acces: true,
            a_mot_de_passe: true,
          });
        }
        return json({ ok: true, token: 't'.repeat(64), compte: { identifiant: 'awa' }, structure: {} });
      },
    });
    const surConnecte = vi.fn();
    render(
      <EcranRejoindre
        client={client}
        nomProduit="KORVEX Siphonix"
        invite="047315"
        messageInitial="Vous avez été déconnecté de l'équipe."
        libelleAppareil="iPhone / iPad"
        surConnecte={surConnecte}
      />,
    );
    expect(screen.getByText("KORVEX Siphonix · Réseau Wi-Fi local de l'équipe")).toBeTruthy();
    expect(screen.getByTestId('erreur-rejoindre').textContent).toBe("Vous avez été déconnecté de l'équipe.");
    expect(valeur('wifi-input-code')).toBe('047315');
    fireEvent.click(screen.getByTestId('btn-verifier-invitation-wifi'));
    await waitFor(() =>
      expect(screen.getByTestId('btn-verifier-invitation-wifi').textContent).toBe('Vérification en cours...'),
    );
    liberer();
    await screen.findByTestId('form-connexion-collaborateur');
    expect(screen.getByTestId('info-rejoindre').textContent).toBe(
      'Invitation validée pour Awa Mbemba. Connectez-vous et personnalisez immédiatement votre mot de passe et votre PIN.',
    );
    expect((screen.getByTestId('wifi-login-identifiant') as HTMLInputElement).readOnly).toBe(true);
    expect(screen.getByText('Mot de passe initial (remis par le Propriétaire) *')).toBeTruthy();
    expect(screen.getByTestId('btn-connexion-collaborateur-wifi').textContent).toBe(
      "Enregistrer mes accès et ouvrir l'application",
    );
    saisir('wifi-login-mdp', 'initial');
    saisir('wifi-login-pin', '12a3456');
    expect(valeur('wifi-login-pin')).toBe('123456');
    saisir('wifi-new-mdp', 'personnel');
    saisir('wifi-new-mdp-confirm', 'personnel');
    saisir('wifi-new-pin', '654321');
    saisir('wifi-new-pin-confirm', '654320');
    fireEvent.click(screen.getByTestId('btn-connexion-collaborateur-wifi'));
    await waitFor(() =>
      expect(screen.getByTestId('erreur-rejoindre').textContent).toBe(
        'La confirmation du nouveau PIN ne correspond pas.',
      ),
    );
    saisir('wifi-new-pin-confirm', '654321');
    fireEvent.click(screen.getByTestId('btn-connexion-collaborateur-wifi'));
    await waitFor(() => expect(surConnecte).toHaveBeenCalledTimes(1));
    expect(corps.at(-1)).toMatchObject({ identifiant: 'awa', code_invite: '047315', device_label: 'iPhone / iPad' });
    expect(corps.at(-1)?.pin_hash_hex).toBe(await empreinteSecret('123456', SEL, 1));
  });

  it('offers a direct sign-in with a personal password and PIN', () => {
    render(
      <EcranRejoindre
        client={creerClientWifi({ stockages: {} })}
        nomProduit="P"
        structureNom="Plomberie du Fleuve"
        invite=""
        surConnecte={() => {}}
      />,
    );
    fireEvent.click(screen.getByTestId('onglet-connexion-directe'));
    expect(screen.getByText('Connexion collaborateur')).toBeTruthy();
    expect(screen.getByText('Mot de passe personnel *')).toBeTruthy();
    expect(screen.getByText('Code PIN personnel à 6 chiffres *')).toBeTruthy();
    expect(screen.queryByTestId('bloc-personnalisation-premier-acces')).toBeNull();
    expect(screen.getByTestId('btn-connexion-collaborateur-wifi').textContent).toBe("Se connecter à l'équipe");
  });
});

describe('banner of a secondary device', () => {
  it('shows the state, the waiting operations and the refusals', () => {
    const actions = { surSynchroniser: vi.fn(), surDeconnexion: vi.fn(), surRefusLus: vi.fn() };
    const { rerender } = render(
      <BanniereWifi
        etat={{ enLigne: true, compte: { nom_complet: 'Awa Mbemba', role: 'operateur' }, file: [], refus: [] }}
        {...actions}
      />,
    );
    expect(screen.getByTestId('banniere-wifi-secondaire').textContent).toContain(
      'Connecté au Wi-Fi équipe · Awa Mbemba (Opérateur)',
    );
    expect(screen.queryByTestId('compteur-brouillons-wifi')).toBeNull();
    const attente = { op_uuid: 'o', type: 'upsert' as const, table: 't', record: { id: 'f' }, cree_le: 'x' };
    rerender(
      <BanniereWifi
        etat={{
          enLigne: false,
          compte: { nom_complet: 'Awa Mbemba', role: 'inconnu' },
          file: [attente, { ...attente, op_uuid: 'p' }],
          refus: [
            {
              op_uuid: 'r',
              type: 'delete',
              table: 'stocks_plomberie',
              id: 'x',
              erreur: 'Rôle Opérateur : suppression réservée au Gestionnaire ou au Propriétaire.',
              le: 'x',
            },
          ],
        }}
        {...actions}
      />,
    );
    expect(screen.getByTestId('statut-wifi-secondaire').textContent).toBe('Hors ligne (brouillons locaux actifs)');
    expect(screen.getByTestId('banniere-wifi-secondaire').textContent).toContain('(Lecteur)');
    expect(screen.getByTestId('compteur-brouillons-wifi').textContent).toBe(' · 2 opération(s) en attente');
    expect(screen.getByTestId('refus-wifi').textContent).toContain(
      'Suppression refusée (stocks_plomberie) : Rôle Opérateur : suppression réservée au Gestionnaire ou au Propriétaire.',
    );
    fireEvent.click(screen.getByTestId('btn-sync-wifi-maintenant'));
    fireEvent.click(screen.getByText('Compris'));
    expect([actions.surSynchroniser, actions.surRefusLus].map((f) => f.mock.calls.length)).toEqual([1, 1]);
  });
});
