// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { echec, succes } from '../resultat';
import { InstallationProprietaire } from './InstallationProprietaire';

beforeEach(() => localStorage.clear());
afterEach(cleanup);

const champ = (id: string) => document.getElementById(id) as HTMLInputElement;
const saisir = (id: string, valeur: string) => fireEvent.change(champ(id), { target: { value: valeur } });
const creer = () => fireEvent.click(screen.getByTestId('bouton-creer-proprietaire'));

describe('installation du propriétaire', () => {
  it('propose les valeurs de départ et refuse un PIN de cinq chiffres', () => {
    const surCreation = vi.fn(async () => succes(undefined));
    render(<InstallationProprietaire surCreation={surCreation} />);
    expect(champ('init-id').value).toBe('proprietaire');
    expect(champ('init-pays').value).toBe('CG');
    saisir('init-pin', '12a345');
    expect(champ('init-pin').value).toBe('12345');
    creer();
    expect(screen.getByRole('alert').textContent).toBe('Le code PIN doit comporter exactement 6 chiffres.');
    saisir('init-id', '   ');
    creer();
    expect(screen.getByRole('alert').textContent).toBe("L'identifiant Propriétaire est obligatoire.");
    expect(surCreation).not.toHaveBeenCalled();
  });

  it('demande le PIN deux fois et ne crée rien quand les deux diffèrent', async () => {
    const surCreation = vi.fn(async () => succes(undefined));
    render(<InstallationProprietaire surCreation={surCreation} />);
    const confirmation = screen.getByLabelText('Confirmer le code PIN') as HTMLInputElement;
    expect([confirmation.id, confirmation.dataset.testid, confirmation.type]).toEqual([
      'init-pin-confirmation',
      'champ-pin-confirmation',
      'password',
    ]);
    saisir('init-pin', '135790');
    saisir('init-pin-confirmation', '1357a91');
    expect(confirmation.value).toBe('135791');
    creer();
    expect(screen.getByRole('alert').textContent).toBe(
      'La confirmation du code PIN ne correspond pas : saisissez deux fois le même code.',
    );
    expect(surCreation).not.toHaveBeenCalled();
    saisir('init-pin-confirmation', '135790');
    creer();
    await vi.waitFor(() => expect(surCreation).toHaveBeenCalledWith('proprietaire', '135790', expect.any(Object)));
  });

  it('reprend l’étape et les valeurs après un redémarrage, jamais le PIN', () => {
    const { unmount } = render(<InstallationProprietaire surCreation={async () => succes(undefined)} />);
    saisir('init-id', 'Chef');
    saisir('init-pin', '135790');
    saisir('init-pin-confirmation', '135790');
    saisir('init-pays', 'SN');
    fireEvent.click(screen.getByText('Configurer ma structure'));
    saisir('init-org', 'Plomberie du Fleuve');
    unmount();
    expect(localStorage.getItem('korvex-assistant-draft-v1')).not.toContain('135790');

    render(<InstallationProprietaire surCreation={async () => succes(undefined)} />);
    expect(champ('init-org').value).toBe('Plomberie du Fleuve');
    fireEvent.click(screen.getByText('Précédent'));
    expect(
      [champ('init-id'), champ('init-pays'), champ('init-pin'), champ('init-pin-confirmation')].map((c) => c.value),
    ).toEqual(['Chef', 'SN', '', '']);
  });

  it('remet les valeurs par défaut des champs vidés et oublie le brouillon', async () => {
    const surCreation = vi.fn(async () => succes(undefined));
    render(<InstallationProprietaire surCreation={surCreation} />);
    saisir('init-pin', '135790');
    saisir('init-pin-confirmation', '135790');
    saisir('init-pays', 'SN');
    fireEvent.click(screen.getByText('Configurer ma structure'));
    saisir('init-ville', ' ');
    saisir('init-fonc', '');
    saisir('init-sign', ' Awa Diop ');
    creer();
    await vi.waitFor(() => expect(surCreation).toHaveBeenCalled());
    expect(surCreation).toHaveBeenCalledWith('proprietaire', '135790', {
      nomOrganisme: 'Mon Entreprise',
      niveaux: [],
      paysCode: 'SN',
      devise: 'FCFA',
      mentionsDroite: 'Sénégal\nDevise : FCFA (XOF)',
      villeSignature: 'Brazzaville',
      signataireTitre: '',
      signataireNom: 'Awa Diop',
      signataireFonction: 'Le Responsable',
      afficherLogo: false,
      apposerSignature: false,
      apposerCachet: false,
    });
    expect(localStorage.getItem('korvex-assistant-draft-v1')).toBeNull();
  });

  it('garde le brouillon et les valeurs quand la création échoue', async () => {
    render(
      <InstallationProprietaire
        surCreation={async () => echec('Création du compte Propriétaire impossible : disque plein')}
      />,
    );
    saisir('init-id', 'Chef');
    saisir('init-pin', '135790');
    saisir('init-pin-confirmation', '135790');
    creer();
    expect(await screen.findByText('Création du compte Propriétaire impossible : disque plein')).toBeTruthy();
    expect(localStorage.getItem('korvex-assistant-draft-v1')).toContain('Chef');
    expect(champ('init-id').value).toBe('Chef');
  });
});
