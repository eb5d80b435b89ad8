// One pass phrase field as the backup dialogs draw it: its label, hidden text, and its error
// cleared as soon as the user types again.
import type { Ref } from 'react';

export interface ProprietesChampPhrase {
  id: string;
  testId: string;
  libelle: string;
  valeur: string;
  occupe: boolean;
  surChanger: (valeur: string) => void;
  indication?: string;
  autoComplete?: 'off' | 'new-password';
  ref?: Ref<HTMLInputElement>;
}

export function ChampPhrase(p: ProprietesChampPhrase) {
  return (
    <div className="korvex-bloc-champ">
      <label htmlFor={p.id}>{p.libelle}</label>
      <input
        ref={p.ref}
        id={p.id}
        data-testid={p.testId}
        className="korvex-saisie"
        type="password"
        autoComplete={p.autoComplete ?? 'off'}
        placeholder={p.indication}
        value={p.valeur}
        disabled={p.occupe}
        onChange={(e) => p.surChanger(e.target.value)}
      />
    </div>
  );
}
