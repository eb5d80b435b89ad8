// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { creerCompteProprietaire, type Compte } from '../access/compte';
import type { ProprietesEcranModule } from '../engine/ecran-module/contrat';
import { ecouterRetourModule } from '../interface/evenements-retour';
import { Coque } from './Coque';
import type { DepotCoque } from './depot-coque';
import { PARAMETRES_DEFAUT } from '../documents/parametres-organisation';

// A module screen reduced to what the shell sees of it: its views, its dirty form, its back.
vi.mock('../engine/ecran-module/EcranModule', async () => {
  const { useEffect, useState } = await import('react');
  return {
    EcranModule(p: ProprietesEcranModule) {
      const [formulaire, setFormulaire] = useState(false);
      const [valeur, setValeur] = useState('');
      useEffect(() => p.surVueChangee(formulaire ? 'formulaire' : 'liste'), [formulaire]);
      useEffect(
        () =>
          ecouterRetourModule(() => {
            if (!formulaire) return false;
            setFormulaire(false);
            p.surModificationsEnCours(false);
            return true;
          }),
        [formulaire],
      );
      return (
        <section data-testid={`module-${p.moduleId}`}>
          {formulaire ? (
            <input
              aria-label="Désignation"
              value={valeur}
              onChange={(e) => {
                setValeur(e.target.value);
                p.surModificationsEnCours(true);
              }}
            />
          ) : (
            <button type="button" onClick={() => setFormulaire(true)}>
              Nouvelle fiche
            </button>
          )}
        </section>
      );
    },
  };
});

let proprietaire: Compte;
let autre: Compte;
beforeEach(async () => {
  proprietaire ??= await creerCompteProprietaire('Chef', '135790', 'Awa Diop');
  localStorage.clear();
  sessionStorage.clear();
  window.scrollTo = vi.fn();
  vi.stubGlobal('innerWidth', 1280);
});
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

function depot(comptes: Compte[], compteurs: Record<string, number> = {}): DepotCoque {
  return {
    listerComptes: async () => comptes,
    creerProprietaire: vi.fn(async () => undefined),
    lireStructure: async () => ({ ...PARAMETRES_DEFAUT, nomOrganisme: 'Plomberie du Fleuve' }),
    compterFiches: async () => compteurs,
    chargerExemples: async () => 15,
  };
}

async function demarrerConnecte() {
  sessionStorage.setItem('korvex-session-uid', proprietaire.id);
  render(<Coque depot={depot([proprietaire], { module1: 3, module2: 3 })} />);
  await screen.findByTestId('kpi-total-fiches');
}

const retour = () => act(() => void window.dispatchEvent(new Event('korvex-back')));

describe('choix de l’écran au démarrage', () => {
  it('sans compte : l’installation du propriétaire', async () => {
    render(<Coque depot={depot([])} />);
    expect(screen.getByText('Chargement de KORVEX Siphonix...')).toBeTruthy();
    expect(await screen.findByText("Initialisation de l'appareil maître")).toBeTruthy();
  });

  it('avec un compte et sans session : le verrouillage avec la raison du PIN', async () => {
    render(<Coque depot={depot([proprietaire])} />);
    const ecran = await screen.findByTestId('ecran-connexion');
    expect(
      within(ecran).getByText('Saisissez votre code PIN à 6 chiffres pour accéder à vos données locales.'),
    ).toBeTruthy();
    expect((screen.getByTestId('login-identifiant') as HTMLInputElement).value).toBe('Chef');
  });

  it('avec la session d’un compte actif : le tableau de bord', async () => {
    await demarrerConnecte();
    expect(screen.getByTestId('kpi-total-fiches').textContent).toContain('6');
    expect(screen.getByText('Tableau de bord — Plomberie du Fleuve')).toBeTruthy();
    // The collaborator card is a secondary device's only.
    expect(screen.queryByTestId('kpi-mode-collaborateur')).toBeNull();
  });
});

describe('navigation dans la coque', () => {
  it('protège un formulaire modifié et le garde sur « Continuer la saisie »', async () => {
    await demarrerConnecte();
    fireEvent.click(screen.getByTestId('nav-module1'));
    fireEvent.click(screen.getByText('Nouvelle fiche'));
    fireEvent.change(screen.getByLabelText('Désignation'), { target: { value: 'Robinet' } });

    fireEvent.click(screen.getByTestId('nav-module2'));
    const dialogue = screen.getByTestId('modal-protection-nav');
    expect(dialogue.getAttribute('aria-label')).toBe('Quitter le formulaire en cours');
    fireEvent.click(within(dialogue).getByText('Continuer la saisie'));
    expect(screen.queryByTestId('modal-protection-nav')).toBeNull();
    expect((screen.getByLabelText('Désignation') as HTMLInputElement).value).toBe('Robinet');

    fireEvent.click(screen.getByTestId('nav-module2'));
    fireEvent.click(screen.getByText('Quitter sans enregistrer'));
    expect(screen.getByTestId('module-module2')).toBeTruthy();
  });

  it('rouvrir le module affiché garde son écran tel quel', async () => {
    await demarrerConnecte();
    fireEvent.click(screen.getByTestId('nav-module1'));
    fireEvent.click(screen.getByText('Nouvelle fiche'));
    fireEvent.click(screen.getByTestId('nav-module1'));
    expect(screen.getByLabelText('Désignation')).toBeTruthy();
  });

  it('le retour laisse d’abord le module fermer son formulaire, puis remonte l’historique', async () => {
    await demarrerConnecte();
    fireEvent.click(screen.getByTestId('nav-module1'));
    fireEvent.click(screen.getByTestId('nav-module3'));
    fireEvent.click(screen.getByText('Nouvelle fiche'));
    retour();
    expect(screen.getByText('Nouvelle fiche')).toBeTruthy();
    retour();
    expect(screen.getByTestId('module-module1')).toBeTruthy();
    retour();
    expect(await screen.findByTestId('kpi-total-fiches')).toBeTruthy();
  });

  it('verrouille à la main en oubliant la session', async () => {
    await demarrerConnecte();
    fireEvent.click(screen.getByTestId('bouton-verrouiller'));
    expect(await screen.findByText('Session verrouillée manuellement.')).toBeTruthy();
    expect(sessionStorage.getItem('korvex-session-uid')).toBeNull();
  });

  async function deverrouillerAvec(identifiant: string, pin: string) {
    fireEvent.change(screen.getByTestId('login-identifiant'), { target: { value: identifiant } });
    fireEvent.change(screen.getByTestId('login-pin'), { target: { value: pin } });
    fireEvent.click(screen.getByTestId('bouton-deverrouiller'));
    await vi.waitFor(() => expect(screen.queryByTestId('ecran-connexion')).toBeNull(), { timeout: 10_000 });
  }

  async function verrouillerEnSaisie(comptes: Compte[]) {
    sessionStorage.setItem('korvex-session-uid', proprietaire.id);
    render(<Coque depot={depot(comptes)} />);
    await screen.findByTestId('kpi-total-fiches');
    fireEvent.click(screen.getByTestId('nav-module1'));
    fireEvent.click(screen.getByText('Nouvelle fiche'));
    fireEvent.change(screen.getByLabelText('Désignation'), { target: { value: 'Robinet' } });
    fireEvent.click(screen.getByTestId('bouton-verrouiller'));
    await screen.findByTestId('ecran-connexion');
    // Kept for its account, out of sight and out of reach.
    expect(screen.queryByRole('textbox', { name: 'Désignation' })).toBeNull();
  }

  it('rend la saisie en cours au même compte après le verrouillage', async () => {
    await verrouillerEnSaisie([proprietaire]);
    await deverrouillerAvec('Chef', '135790');
    expect((screen.getByLabelText('Désignation') as HTMLInputElement).value).toBe('Robinet');
  }, 20_000);

  it('ne montre jamais la saisie en cours à un autre compte', async () => {
    autre ??= await creerCompteProprietaire('Awa', '246802', 'Awa Diop');
    await verrouillerEnSaisie([proprietaire, autre]);
    await deverrouillerAvec('Awa', '246802');
    expect(await screen.findByTestId('kpi-total-fiches')).toBeTruthy();
    expect(document.body.textContent).not.toContain('Robinet');
    expect(document.querySelector('input[value="Robinet"]')).toBeNull();
  }, 20_000);
});
