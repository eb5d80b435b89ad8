// The two forms of the team screen: creating a collaborator, and checking an invitation code
// typed on this principal device.
import { useId, type FormEvent, type ReactNode } from 'react';
import { Icone } from '../../interface/Icone';
import { rolesOfferts, type Role } from '../roles';
import { chiffresSaisis, type FormulaireCollaborateur } from './collaborateurs';
import { TEXTES_ECRAN_EQUIPE as T } from './messages';

function Champ({ libelle, enfant }: { libelle: string; enfant: (id: string) => ReactNode }) {
  const id = useId();
  return (
    <div className="korvex-bloc-champ">
      <label htmlFor={id}>{libelle}</label>
      {enfant(id)}
    </div>
  );
}

export function FormulaireCreation({
  valeurs,
  occupe,
  surChange,
  surCreer,
}: {
  valeurs: FormulaireCollaborateur;
  occupe: boolean;
  surChange(valeurs: FormulaireCollaborateur): void;
  surCreer(): void;
}) {
  const texte = (
    cle: 'nomComplet' | 'identifiant' | 'motDePasse' | 'confirmationMotDePasse' | 'telephoneWhatsapp' | 'nomWifi',
    testId?: string,
  ) =>
    function Saisie(id: string) {
      const secret = cle === 'motDePasse' || cle === 'confirmationMotDePasse';
      return (
        <input
          id={id}
          className="korvex-saisie"
          type={secret ? 'password' : cle === 'telephoneWhatsapp' ? 'tel' : 'text'}
          autoComplete={secret ? 'new-password' : 'off'}
          placeholder={cle === 'motDePasse' ? T.placeholderMotDePasse : undefined}
          data-testid={testId}
          value={valeurs[cle]}
          onChange={(e) => surChange({ ...valeurs, [cle]: e.currentTarget.value })}
        />
      );
    };
  const pin = (cle: 'pin' | 'confirmationPin', testId: string) =>
    function SaisiePin(id: string) {
      return (
        <input
          id={id}
          className="korvex-saisie"
          type="password"
          inputMode="numeric"
          autoComplete="new-password"
          maxLength={6}
          data-testid={testId}
          value={valeurs[cle]}
          onChange={(e) => surChange({ ...valeurs, [cle]: chiffresSaisis(e.currentTarget.value) })}
        />
      );
    };
  const soumettre = (e: FormEvent) => {
    e.preventDefault();
    surCreer();
  };
  return (
    <form className="korvex-equipe-carte" onSubmit={soumettre} noValidate>
      <h3>{T.titreCreation}</h3>
      <div className="korvex-equipe-grille">
        <Champ libelle={T.champNom} enfant={texte('nomComplet', 'collab-nom')} />
        <Champ libelle={T.champIdentifiant} enfant={texte('identifiant', 'collab-id')} />
        <Champ libelle={T.champMotDePasse} enfant={texte('motDePasse', 'collab-mdp')} />
        <Champ
          libelle={T.champConfirmationMotDePasse}
          enfant={texte('confirmationMotDePasse', 'collab-mdp-confirmation')}
        />
        <Champ libelle={T.champPin} enfant={pin('pin', 'collab-pin')} />
        <Champ libelle={T.champConfirmationPin} enfant={pin('confirmationPin', 'collab-pin-confirmation')} />
        <Champ
          libelle={T.champRole}
          enfant={(id) => (
            <select
              id={id}
              className="korvex-saisie"
              data-testid="collab-role"
              value={valeurs.role}
              onChange={(e) => surChange({ ...valeurs, role: e.currentTarget.value as Role })}
            >
              {rolesOfferts().map((r) => (
                <option key={r.role} value={r.role}>
                  {r.libelle}
                </option>
              ))}
            </select>
          )}
        />
        <Champ libelle={T.champWhatsapp} enfant={texte('telephoneWhatsapp')} />
        <Champ libelle={T.champWifi} enfant={texte('nomWifi')} />
      </div>
      <button type="submit" className="korvex-bouton principal" data-testid="btn-creer-collab" disabled={occupe}>
        <Icone nom="ajouter" />
        {T.boutonCreer}
      </button>
    </form>
  );
}

export function FormulaireVerification({
  code,
  occupe,
  surChange,
  surValider,
}: {
  code: string;
  occupe: boolean;
  surChange(code: string): void;
  surValider(): void;
}) {
  const id = useId();
  const soumettre = (e: FormEvent) => {
    e.preventDefault();
    surValider();
  };
  return (
    <form className="korvex-equipe-carte" onSubmit={soumettre} noValidate>
      <h3>
        <label htmlFor={id}>{T.titreVerification}</label>
      </h3>
      <div className="korvex-equipe-actions">
        <input
          id={id}
          className="korvex-saisie korvex-equipe-code"
          inputMode="numeric"
          autoComplete="off"
          maxLength={6}
          placeholder={T.placeholderCode}
          data-testid="input-rejoindre-code"
          value={code}
          onChange={(e) => surChange(chiffresSaisis(e.currentTarget.value))}
        />
        <button type="submit" className="korvex-bouton secondaire" data-testid="btn-valider-code" disabled={occupe}>
          <Icone nom="check" />
          {T.boutonValider}
        </button>
      </div>
    </form>
  );
}
